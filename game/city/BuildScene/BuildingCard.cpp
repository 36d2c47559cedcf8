/*
 * Runs one landmark's card, from its saved state to the tap that builds or repairs it. Initialize
 * loads level and damage and draws the card; Click then leads to Repair or Upgrade, which both
 * pass the XP gate and the cash check before changing anything. An upgrade pays and raises the
 * level in StartUpgrade, redraws in ProcessUpgradeProgress, and credits XP and starts the zoom in
 * HandleUpgradeOrder, in that order, because the later steps read the raised level. XP still being
 * credited is counted in the manager's pendXP, which all its cards share. Both paths end with one
 * commit of the player state.
 */
#include "game/city/BuildScene/BuildingCard.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/city/BuildScene/BuildManager.h"
#include "game/city/BuildScene/BuildingLevel.h"
#include "game/city/BuildScene/BuildingModel.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/Features/Analytics/IVevivedivScript.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "game/core/Features/City/IBotManager.h"
#include "game/core/Features/City/IBuildManager.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/IXpManager.h"
#include "game/core/Features/Social/IFriendsController.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Notice/NoticeManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {
namespace {

GameManager* Hub() {
  return GameManager::instance();
}

bool TutorialActive() {
  GameManager* hub = Hub();
  return hub && hub->tutorialManager && hub->tutorialManager->IsActive();
}

IBuilderBashController* BuilderBash() {
  GameManager* hub = Hub();
  return hub ? hub->builderBashController : nullptr;
}

bool BashDiscountValid() {
  IBuilderBashController* bash = BuilderBash();
  return bash && bash->IsSessionDiscountValid();
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// What happens once a build's XP is credited and its animation has reached
// its after-build step: both must have happened, in either order, and it
// runs once.
struct BuildFollowUp {
  bool xpDone = false;
  // Set only by the XP callback, so it stays false when there is no XP step to wait for.
  bool fromLevelUp = false;
  bool animationDone = false;
  bool ran = false;
  std::function<void(bool fromLevelUp)> run;

  // Each side sets its own flag and then calls this, so whichever comes last starts the run. The
  // ran flag is set before the call, so a nested call returns at once.
  void TryRun() {
    if (ran || !xpDone || !animationDone) return;
    ran = true;
    if (run) run(fromLevelUp);
  }
};

}  // namespace

// ---- set-up ----------------------------------------------------------------------------

void BuildingCard::Initialize(const std::string& inCityName, int inCityIndex,
                              const std::string& inBuildingName, int inBuildingIndex,
                              const std::vector<int32_t>& inUpgradeCost,
                              const std::vector<int32_t>& inRepairCost, BuildingModel* model,
                              const std::vector<std::string>& sprites, Action inAfterUpgrade,
                              std::function<void(bool)> inAfterReachedMaxLevel, ZoomAction inZoom) {
  cityName = inCityName;
  cityIndex = inCityIndex;
  buildingName = inBuildingName;
  buildingIndex = inBuildingIndex;
  upgradeCost = inUpgradeCost;
  repairCost = inRepairCost;
  buildingModel = model;
  buildingSprites = sprites;
  afterUpgrade = std::move(inAfterUpgrade);
  afterReachedMaxLevel = std::move(inAfterReachedMaxLevel);
  zoomInCameraAction = std::move(inZoom);

  DataManager& data = *DataManager::Instance();
  isDamaged = data.GetBuildingDamaged(cityName, buildingName) == 1;
  // One cost per level, so the number of costs is the top level. A saved level outside the range
  // is pulled in: with five costs, a saved 7 counts as 5.
  maxLevel = int(upgradeCost.size());
  currentLevel = std::clamp(data.GetBuildingLevel(cityName, buildingName), 0, maxLevel);

  for (std::size_t i = 0; i < cardLevels.size(); ++i) {
    // Pip i stands for level i + 1, so at level 2 of 5 pips 0 and 1 are lit, 2 to 4 are dark and
    // the sixth is hidden.
    cardLevels[i]->gameObject().SetActive(int(i) < maxLevel);
    cardLevels[i]->SetHighlight(int(i) < currentLevel);
    cardLevels[i]->SetDamaged(false);
  }
  // These three read isDamaged, currentLevel and maxLevel, so they must come after the values are
  // loaded.
  SetUpCost();
  SetUpLevel();
  SetUpSprite();
  if (upgradeButton) upgradeButton->SetInteractable(true);
  // Damage is tested first: a damaged landmark at its top level keeps a live button, since the tap
  // has to repair it.
  if (isDamaged) {
    ShowDamaged();
  } else if (currentLevel == maxLevel && upgradeButton) {
    upgradeButton->SetInteractable(false);
  }
}

// An index outside the list costs 0. CalculateFinalCost relies on this at the top level, where
// currentLevel equals the list's size.
int32_t BuildingCard::CostAt(const std::vector<int32_t>& costs, int index) const {
  if (index < 0 || index >= int(costs.size())) return 0;
  return costs[std::size_t(index)];
}

int32_t BuildingCard::RepairCost() const {
  // Repairing level 3 uses entry 2, the cost of having built that level. Levels 0 and 1 both use
  // entry 0.
  return CostAt(repairCost, std::max(currentLevel - 1, 0));
}

int32_t BuildingCard::CalculateFinalCost() {
  // Entry currentLevel is the price of the next level, so the result changes as soon as the level
  // is raised. When there is a bash controller, its discounted price replaces the plain one.
  const int32_t cost = CostAt(upgradeCost, currentLevel);
  if (IBuilderBashController* bash = BuilderBash())
    return bash->GetDiscountedUpgradeCost(buildingIndex, cost);
  return cost;
}

bool BuildingCard::HasEnoughCash() {
  DataManager* data = DataManager::Instance();
  // A negative cost is raised to 0 before the cast; otherwise it would become a huge unsigned
  // number.
  return data && data->GetTotalMoney() >= uint64_t(std::max(CalculateFinalCost(), 0));
}

void BuildingCard::SetUpCost() {
  // Damage comes before the top-level test, so a damaged landmark at its top level shows a repair
  // price and not the done mark. The discount badge appears only in the last branch, as only
  // upgrades are discounted.
  if (isDamaged) {
    SetDiscountBadge({});
    SetActive(upgradeCostGO, true);
    SetActive(upgradeDoneGO, false);
    if (upgradeCostNumber)
      upgradeCostNumber->SetText(
          CurrencyManager::GetShortedVersionNumber(uint64_t(std::max(RepairCost(), 0))) +
          kCostIcon);
  } else if (currentLevel >= maxLevel) {
    SetActive(upgradeCostGO, false);
    SetDiscountBadge({});
    SetActive(upgradeDoneGO, true);
  } else {
    SetActive(upgradeCostGO, true);
    SetActive(upgradeDoneGO, false);
    if (upgradeCostNumber)
      upgradeCostNumber->SetText(
          CurrencyManager::GetShortedVersionNumber(uint64_t(std::max(CalculateFinalCost(), 0))) +
          kCostIcon);
    RefreshDiscountBadge();
  }
}

int BuildingCard::StageOfLevel(int level, int cityIndex, bool testCityOrder) {
  // Levels 1, 2, 3 normally give stages 0, 1, 2. In the first city under the test order they give
  // 0, 2, 4, skipping every second stage. The clamp keeps level 0 at stage 0 and high levels at
  // the last stage.
  const int stage = testCityOrder && cityIndex == 0 ? 2 * level - 2 : level - 1;
  return std::clamp(stage, 0, BuildingModel::kStageCount - 1);
}

int BuildingCard::Stage(int level) const {
  DataManager* data = DataManager::Instance();
  return StageOfLevel(level, cityIndex, data && data->GetTestCityOrder() != 0);
}

void BuildingCard::SetUpLevel() {
  if (buildingModel == nullptr) return;
  // Level 0 needs its own value: Stage would clamp it to 0, the same stage as level 1.
  buildingModel->ShowOnlyStage(currentLevel > 0 ? Stage(currentLevel) : -1);
}

void BuildingCard::SetUpSprite() {
  if (buildingImage == nullptr || buildingSprites.empty()) return;
  const int count = int(buildingSprites.size());
  // An intact landmark uses the entry at its level, a damaged one the entry before. With five
  // sprites, level 2 gives index 2, or 1 when damaged, and level 5 is held at 4.
  const int index = isDamaged ? std::max(0, currentLevel - 1) : std::min(count - 1, currentLevel);
  const std::string& key = buildingSprites[std::size_t(std::clamp(index, 0, count - 1))];
  // A damaged landmark shows its stage with the damaged look.
  SetSpriteKey(buildingImage, isDamaged ? key + "_damaged" : key);
}

// An empty name hides the badge and leaves its last sprite in place.
void BuildingCard::SetDiscountBadge(const std::string& sprite) {
  SetActive(discountBadgeGO, !sprite.empty());
  if (!sprite.empty()) SetSpriteKey(discountBadgeImage, sprite);
}

void BuildingCard::RefreshDiscountBadge() {
  IBuilderBashController* bash = BuilderBash();
  SetDiscountBadge(bash ? bash->GetDiscountSprite(buildingIndex) : std::string());
}

// Recolours the price on each frame, so a change in cash or in the discount shows without anyone
// telling the card. A hidden price, as on a finished landmark, costs only the first test.
void BuildingCard::Update() {
  if (upgradeCostNumber == nullptr || !upgradeCostNumber->gameObject().activeInHierarchy()) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const int32_t cost = isDamaged ? RepairCost() : CalculateFinalCost();
  const bool affordable = data->GetTotalMoney() >= uint64_t(std::max(cost, 0));
  upgradeCostNumber->color =
      affordable ? engine::ui::WidgetColors::kText : engine::Color{255, 138, 128, 255};
}

// ---- the damaged look ------------------------------------------------------------------

void BuildingCard::ShowDamaged() {
  if (background) background->color = damagedBG;
  SetActive(damagedIcon, true);
  // Marks the pip of the highest built level: at level 3 that is pip 2. Level 0 has no built pip
  // and marks the first one.
  const std::size_t pip = std::size_t(std::max(currentLevel - 1, 0));
  if (pip < cardLevels.size()) cardLevels[pip]->SetDamaged(true);

  DataManager& data = *DataManager::Instance();
  const auto* rivals = data.rivalsDataSO;
  const int rivalCount = rivals ? int(rivals->rivalInfos.size()) : 0;
  if (rivalCount == 0) {
    engine::Log::Warning("Build view: no rivals table; the damaged landmark ", buildingName,
                         " shows no attacker");
    // The card already has its damaged look; only the rival and the model's damage are left out.
    return;
  }
  int rival = data.GetDamagedBuildingRivalIndex(cityName, buildingName);
  // No usable rival is stored, so one is drawn and saved. Later openings then show the same rival
  // until Repair deletes the entry.
  if (rival < 0 || rival >= rivalCount) {
    rival = data.Rng().Range(0, rivalCount);
    data.SetDamagedBuildingRivalIndex(cityName, buildingName, rival);
  }
  const auto& entry = rivals->rivalInfos[std::size_t(rival)];
  int64_t netWorth = 0;
  // A separate flag, because a net worth of 0 from the friends list is a real value and must not
  // trigger the calculation below.
  bool botFriend = false;
  if (data.FriendJson) {
    for (const auto& bot : data.FriendJson->BotFriends)
      if (bot.Index == rival) {
        netWorth = bot.Networth;
        botFriend = true;
      }
  }
  GameManager* hub = Hub();
  if (!botFriend && hub && hub->friendsController)
    netWorth = hub->friendsController->CalculateBotNetWorth(rival);
  if (buildingModel == nullptr) return;
  const auto pawn = config::PawnType(entry.pawnIndex);
  // At level 0 there is no built stage to damage, so the model gets the destroyed form instead.
  if (currentLevel == 0)
    buildingModel->DestroyedBuilding(entry.profileSprite, pawn, entry, netWorth);
  else
    buildingModel->DamageBuilding(Stage(currentLevel), entry.profileSprite, pawn, entry.persianName,
                                  netWorth);
}

void BuildingCard::ShowRepaired() {
  if (background) background->color = normalBG;
  SetActive(damagedIcon, false);
  // Undoes ShowDamaged on the same pip. Repair calls this before it raises a level 0 landmark to
  // 1, so the maximum here already lights the first pip and repairs the stage of level 1.
  const std::size_t pip = std::size_t(std::max(currentLevel - 1, 0));
  if (pip < cardLevels.size()) {
    cardLevels[pip]->SetDamaged(false);
    cardLevels[pip]->SetHighlight(true);
  }
  if (buildingModel) buildingModel->Repair(Stage(std::max(currentLevel, 1)));
}

// ---- taps -----------------------------------------------------------------------------

void BuildingCard::Click() {
  if (isDamaged)
    Repair();
  else
    Upgrade();
}

void BuildingCard::Snapshot(const std::string& where) {
  GameManager* hub = Hub();
  if (hub && hub->vevivedivScript) hub->vevivedivScript->SendPlayerSnapshot(where);
}

void BuildingCard::SayNotEnoughCash(const char* text) {
  if (NoticeManager* notice = IUiNoticePanel::Current().noticeManager())
    notice->SetNoticeInfo(text, NoticeManager::kOkCaption, nullptr, nullptr,
                          NoticeButtonColor::Green);
}

BuildingCard::Gate BuildingCard::CheckXpGate() const {
  DataManager& data = *DataManager::Instance();
  GameManager* hub = Hub();
  // Without an XP keeper there is no level to reach.
  const bool topLevel =
      hub == nullptr || hub->xpManager == nullptr || hub->xpManager->ReachedMaxLevel();
  // Counts the XP owned, the XP of builds still being credited, and the point this build would
  // give. With the next level at 100 and XP 97, one pending gives 99 and passes, two give 100 and
  // reach the level, three give 101 and are refused.
  const int64_t x = data.GetXP();
  const int64_t p = buildManager ? buildManager->pendXP : 0;
  const int64_t t = data.GetNextLevelXp();
  Gate gate;
  // At the top level nothing is held back and no build counts as reaching a level.
  gate.allowed = topLevel || x + p + 1 <= t;
  gate.reachingNewLevel = !topLevel && x + p + 1 == t;
  return gate;
}

engine::Vector3 BuildingCard::FlyFrom(int stageIndex) const {
  return buildingModel ? buildingModel->TargetPosition(stageIndex) : transform().position();
}

void BuildingCard::Upgrade() {
  if (isInUpgradeProgress) return;
  Snapshot("BuildAttempt/Build");
  if (currentLevel >= maxLevel) return;
  // The gate must be read before pendXP goes up below, or this build would be counted twice.
  const Gate gate = CheckXpGate();
  if (!gate.allowed) return;
  GameManager* hub = Hub();
  CurrencyManager* wallet = hub ? hub->currencyManager : nullptr;
  const int32_t finalCost = CalculateFinalCost();
  if (wallet == nullptr || !wallet->CanBuy(uint64_t(std::max(finalCost, 0)))) {
    SendVevivedivBuildAttemptEvent("Build", false, currentLevel, currentLevel,
                                   CostAt(upgradeCost, currentLevel));
    Snapshot("BuildFailed/Build");
    SayNotEnoughCash(kNoCashToBuildText);
    return;
  }
  // Holds this build's point while it is under way; HandleUpgradeOrder gives it back on both of
  // its paths.
  if (buildManager) ++buildManager->pendXP;
  // A build that reaches the next level closes the panel at once. The follow-up opens it again
  // unless the XP callback reports a level-up or the city is finished.
  if (gate.reachingNewLevel && buildManager) buildManager->CloseBottomPanel();
  StartUpgrade();
  ProcessUpgradeProgress();
  HandleUpgradeOrder(gate.reachingNewLevel);
  // The build is kept as one step: its cash, level, XP and house token.
  DataManager::Instance()->CommitPlayerState();
}

void BuildingCard::StartUpgrade() {
  if (buttonAnimator) buttonAnimator->Play(BashDiscountValid() ? "selectOffer" : "select", 0.0f);
  StartCoroutine(progressCoroutine_, UpgradeProgress());
  // Upgrade got its wallet from this hub, so neither the hub nor its currency manager is null
  // here.
  GameManager* hub = Hub();
  // Priced before the level goes up; after that, CalculateFinalCost would return the price of the
  // following level.
  const int32_t finalCost = CalculateFinalCost();
  hub->currencyManager->LoseMoney(uint64_t(std::max(finalCost, 0)), "Upgrade", cityName, nullptr,
                                  false, 0);
  if (hub->quickWinController)
    hub->quickWinController->ProgressTask(config::TaskType::Upgrade, 1, false);
  // The old level is the index of the new level's pip: going from 2 to 3 lights pip 2.
  const std::size_t pip = std::size_t(currentLevel);
  if (pip < cardLevels.size()) cardLevels[pip]->SetHighlight(true);
  if (hub->friendsController) hub->friendsController->UpdateBotFriendNetworthAfterUpgrade();
  if (currentLevel == 0 && hub->botManager) hub->botManager->SetShieldNotifications();
  outsideevents::Design("Build:" + cityName);
  SendVevivedivBuildAttemptEvent("Build", true, currentLevel, currentLevel + 1,
                                 CostAt(upgradeCost, currentLevel));
  // The steps above need the level before the build; the save and the completion test below need
  // the level after it.
  ++currentLevel;
  DataManager::Instance()->SetBuildingLevel(cityName, buildingName, currentLevel);
  if (currentLevel == maxLevel && !isDamaged && hub->LandmarkRushController)
    hub->LandmarkRushController->CompletedBuilding();
}

// While this wait runs, Upgrade returns at once, so quick taps do not buy several levels. Repair
// starts it too, which also holds back an upgrade right after a repair.
engine::Routine BuildingCard::UpgradeProgress() {
  isInUpgradeProgress = true;
  co_await engine::Wait(kUpgradeProgressSeconds);
  isInUpgradeProgress = false;
}

void BuildingCard::StartParticles() {
  StartCoroutine(particlesCoroutine, ParticlesRoutine());
}

engine::Routine BuildingCard::ParticlesRoutine() {
  if (upgradeParticles == nullptr) co_return;
  // Off for one frame and then on again, so a burst left over from the last tap is cut before the
  // new one plays.
  upgradeParticles->gameObject().SetActive(false);
  co_await engine::NextFrame();
  upgradeParticles->gameObject().SetActive(true);
  upgradeParticles->Play();
  co_await engine::Wait(1.0);
  upgradeParticles->gameObject().SetActive(false);
}

// Runs after StartUpgrade, so the price and the picture drawn here belong to the new level.
void BuildingCard::ProcessUpgradeProgress() {
  particlesCoroutine.Stop();
  if (BashDiscountValid() && buildManager) buildManager->SpawnBashParticles(buildingIndex);
  StartParticles();
  SetUpCost();
  SetUpSprite();
  if (afterUpgrade) afterUpgrade();
}

void BuildingCard::CompleteLandmark(bool checkUpgradeProcess) {
  // Does nothing below the top level, so the follow-up can call it after any upgrade.
  if (currentLevel != maxLevel || isDamaged) return;
  if (upgradeButton) upgradeButton->SetInteractable(false);
  if (afterReachedMaxLevel) afterReachedMaxLevel(checkUpgradeProcess);
}

void BuildingCard::HandleUpgradeOrder(bool reachingNewLevel) {
  GameManager* hub = Hub();
  const engine::Vector3 from = FlyFrom(currentLevel + 1);
  // Shared by the XP callback and the model's after-build step, which may finish in either order.
  auto followUp = std::make_shared<BuildFollowUp>();
  engine::WeakRef<BuildingCard> self = this;

  // The XP and the house token are credited now; the model's after-build
  // step only continues the view (the bottom panel, the completion check).
  if (TutorialActive()) {
    // The tutorial build credits no XP and no house token. Its pending point is dropped and the XP
    // side counts as done, so only the animation is awaited.
    if (buildManager) --buildManager->pendXP;
    followUp->xpDone = true;
    followUp->run = [self](bool) {
      if (BuildingCard* card = self.Get()) {
        card->CompleteLandmark(true);
        card->Snapshot("BuildSuccessful/Build");
      }
    };
  } else {
    followUp->run = [self, reachingNewLevel](bool fromLevelUp) {
      BuildingCard* card = self.Get();
      if (card == nullptr) return;
      // After a level-up the panel stays closed and completion is not checked here; only the
      // snapshot is sent.
      if (!fromLevelUp) {
        if (reachingNewLevel && card->buildManager && !card->buildManager->IsCityFinished(true))
          card->buildManager->OpenBottomPanel();
        card->CompleteLandmark(true);
      }
      card->Snapshot("BuildSuccessful/Build");
    };
    // The XP callback does not keep the follow-up alive; the setDoAfter closure does. If that
    // closure is dropped, a late XP callback finds nothing and does nothing.
    std::weak_ptr<BuildFollowUp> weakFollowUp = followUp;
    if (hub->xpManager) {
      hub->xpManager->GainXp(
          1, from, "Build",
          [weakFollowUp](bool fromLevelUp) {
            if (auto f = weakFollowUp.lock()) {
              f->xpDone = true;
              f->fromLevelUp = fromLevelUp;
              f->TryRun();
            }
          },
          true);
    } else {
      // No TryRun is needed here: the animation side cannot be done yet and will call it.
      followUp->xpDone = true;
    }
    // Released only after GainXp has been called, so the point is not missing from the gate's sum
    // in between.
    if (buildManager) --buildManager->pendXP;
    hub->currencyManager->AddHouse(1, from);
  }

  // The camera that runs these outlives the build scene: the model is held
  // weakly, so a zoom still running when the scene unloads touches nothing.
  engine::WeakRef<BuildingModel> model = buildingModel;
  // In the normal order level 3 maps to stage 2, and the animation is asked for 3.
  const int stage = Stage(currentLevel) + 1;
  Action afterZoomIn = [model, stage] {
    if (BuildingModel* shown = model.Get()) shown->UpgradeAnimations(stage);
  };
  Action instantFinish = [model] {
    if (BuildingModel* shown = model.Get()) shown->InstantUpgradeAnimations();
  };
  Action setDoAfter = [model, followUp] {
    auto reached = [followUp] {
      followUp->animationDone = true;
      followUp->TryRun();
    };
    if (BuildingModel* shown = model.Get())
      shown->SetDoAfterBuild(reached);
    else
      reached();
  };
  if (zoomInCameraAction) {
    zoomInCameraAction(afterZoomIn, instantFinish, setDoAfter);
  } else {
    // The after-build step is registered before the animation that will reach it is started.
    setDoAfter();
    afterZoomIn();
  }
  ISoundManager::Current().PlayAudioClip(SoundType::Build_UpgradeCard);
  if (hub->tutorialManager) hub->tutorialManager->NextStep();
}

void BuildingCard::Repair() {
  Snapshot("BuildAttempt/Repair");
  const Gate gate = CheckXpGate();
  if (!gate.allowed) return;
  GameManager* hub = Hub();
  CurrencyManager* wallet = hub ? hub->currencyManager : nullptr;
  const int32_t cost = RepairCost();
  if (wallet == nullptr || !wallet->CanBuy(uint64_t(std::max(cost, 0)))) {
    Snapshot("BuildFailed/Repair");
    SendVevivedivBuildAttemptEvent("Repair", false, currentLevel, currentLevel, cost);
    SayNotEnoughCash(kNoCashToRepairText);
    return;
  }
  if (gate.reachingNewLevel && buildManager) buildManager->CloseBottomPanel();
  if (buttonAnimator) buttonAnimator->Play("select", 0.0f);
  StartCoroutine(progressCoroutine_, UpgradeProgress());
  wallet->LoseMoney(uint64_t(std::max(cost, 0)), "Fix", cityName, nullptr, false, 0);
  if (hub->quickWinController)
    hub->quickWinController->ProgressTask(config::TaskType::Upgrade, 1, false);
  // Must run while currentLevel still has its old value, since the damaged pip is found from it.
  ShowRepaired();
  const int levelBefore = currentLevel;
  DataManager& data = *DataManager::Instance();
  // Repairing a destroyed landmark builds its first level, so it is saved and reported through
  // afterUpgrade. At other levels a repair leaves the level alone and skips that call.
  if (currentLevel == 0) {
    currentLevel = 1;
    data.SetBuildingLevel(cityName, buildingName, currentLevel);
    if (afterUpgrade) afterUpgrade();
  }
  SendVevivedivBuildAttemptEvent("Repair", true, levelBefore, currentLevel, cost);
  outsideevents::Design("Fix:" + cityName);
  data.DeleteBuildingDamaged(cityName, buildingName);
  data.DeleteDamagedBuildingRivalIndex(cityName, buildingName);
  // Cleared before SetUpCost and SetUpSprite below, which would otherwise draw the repair price
  // and the damaged picture again.
  isDamaged = false;
  particlesCoroutine.Stop();
  // Empty actions: the zoom has no animation to start, since ShowRepaired has already changed the
  // model.
  if (zoomInCameraAction) zoomInCameraAction(nullptr, nullptr, nullptr);
  StartParticles();
  SetUpCost();
  SetUpSprite();

  engine::WeakRef<BuildingCard> self = this;
  const bool reachingNewLevel = gate.reachingNewLevel;
  // Unlike an upgrade, a repair waits for no animation: this runs straight from the XP callback,
  // or at once when there is no XP manager.
  auto after = [self, reachingNewLevel](bool fromLevelUp) {
    BuildingCard* card = self.Get();
    if (card == nullptr) return;
    if (!fromLevelUp) {
      if (reachingNewLevel && card->buildManager && !card->buildManager->IsCityFinished(true))
        card->buildManager->OpenBottomPanel();
      if (card->currentLevel == card->maxLevel) {
        if (card->upgradeButton) card->upgradeButton->SetInteractable(false);
        if (card->afterReachedMaxLevel) card->afterReachedMaxLevel(false);
      }
    }
    card->Snapshot("BuildSuccessful/Repair");
  };
  if (hub->xpManager)
    hub->xpManager->GainXp(1, FlyFrom(currentLevel), "Fix", after, true);
  else
    after(false);
  data.CommitPlayerState();
}

// ---- analytics ---------------------------------------------------------------------------

void BuildingCard::SendVevivedivBuildAttemptEvent(const std::string& attemptName, bool isSuccessful,
                                                  int levelPreAttempt, int levelAfterAttempt,
                                                  int32_t cashNeeded) {
  DataManager& data = *DataManager::Instance();
  const int xp = data.GetXP();
  // Sent before the XP is credited, so a success adds the coming point itself, capped at the next
  // level's threshold: 98 of 100 reports 99, and 100 of 100 stays 100.
  const int netWorth = std::min(isSuccessful ? xp + 1 : xp, data.GetNextLevelXp());
  VevivedivMap body = {{"Attempt", attemptName},
                       {"IsSuccessful", isSuccessful},
                       {"BuildingIndex", buildingIndex},
                       {"CurrentBuildingLevel", levelPreAttempt},
                       {"NewBuildingLevel", levelAfterAttempt},
                       {"BuildingName", buildingName},
                       {"RequiredCash", cashNeeded},
                       {"City", cityIndex},
                       {"Networth", netWorth}};
  Vevivediv::SendGameplayEvent("Gameplay/BuildAttempt/" + attemptName, std::move(body));
}

}  // namespace game

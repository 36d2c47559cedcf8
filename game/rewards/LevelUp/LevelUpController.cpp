/*
 * Turns the level table and the player's current bonuses into cards for the view, and pays a
 * level's rewards when the view claims it. Both scene entries build their items from _model, which
 * Awake creates, and leave through ReturnTo. A claim runs in a fixed order: paid check, main
 * reward, paid mark, a commit if no panel takes over, side reward, then the continuation. Level
 * indexes start at 0 and the claim log and resource analytics add 2, so index 0 is reported as
 * level 2.
 */
#include "game/rewards/LevelUp/LevelUpController.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Board/IDiceManager.h"
#include "game/core/Features/Board/IRentManager.h"
#include "game/core/Features/Board/IRollManager.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/Reward/IDailyRewardScript.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISceneController.h"
#include "game/core/Features/Ui/ITransitionPanelManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/AlbumDataSO.h"
#include "game/rewards/LevelUp/LevelUpViewPanel.h"
#include "game/rewards/LevelUp/XpManager.h"
#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardEntity/RewardFactory.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumPack.h"
#include "game/rewards/RewardPanel/RewardManagerDice.h"
#include "game/rewards/RewardPanel/RewardManagerMoney.h"
#include "game/ui/Panels/BasePanel.h"
#include "game/ui/Panels/ReservePanelInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

namespace {

SceneType ActiveScene() {
  GameManager* hub = GameManager::instance();
  return hub && hub->sceneController ? hub->ActiveScene() : SceneType::Board;
}

}  // namespace

void LevelUpController::Awake() {
  if (GameManager* hub = GameManager::instance()) hub->levelUpController() = this;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  try {
    // The model's constructor can throw a runtime_error. It is logged and _model stays null, which
    // is why the methods below test _model before they read it and the two scene entries go back
    // instead of playing.
    _model = std::make_unique<LevelUpModel>(*data);
  } catch (const std::runtime_error& error) {
    engine::Log::Error(error.what());
  }
}

// ---- view items -----------------------------------------------------------------------------

std::vector<LevelUpViewItem> LevelUpController::CreateLevelUpViewItems(int currentLevelIndex) {
  std::vector<LevelUpViewItem> items;
  if (!_model) return items;
  // The column runs from card 0 to some levels ahead, cut at the table's end: with index 4, 3
  // levels ahead and 20 in the table, last is min(7, 19) = 7, so 8 items. An index of -1 is
  // allowed and unlocks nothing.
  const int last = std::min(currentLevelIndex + _model->FutureRewardVisibilityCount(),
                            _model->LevelUpLength() - 1);
  for (int i = 0; i <= last; ++i) {
    const auto main = _model->MainReward(i);
    // A level without a main reward still gets a card: it borrows the UnlockAutoRoll look, with an
    // adding amount of 0.
    const RewardType type = main ? main->rewardType : RewardType::UnlockAutoRoll;
    LevelUpViewItem item;
    item.XpNeeded = _model->XpNeeded(i);
    item.BeforeUnlockSprite = _model->TypeBeforeUnlockSprite(type);
    item.AfterUnlockSprite = _model->AfterUnlockSprite(i);
    item.Icon = _model->TypeIconSprite(type);
    item.RewardType = type;
    // The player's value now, not a projection for level i, so two cards of one type carry the
    // same current amount.
    item.CurrentAmount = CurrentRewardTypeValue(type);
    item.AddingAmount = main ? main->amount : 0;
    item.Title = _model->TypeTitleText(type);
    item.Description = GetTypeDescription(type, i);
    item.SideReward = _model->SideReward(i);
    item.FrameType = _model->GetFrameType(i);
    item.FrameTheme = _model->FrameTheme(item.FrameType);
    item.IsNewUpgrade = _model->IsNewUpgrade(i);
    item.IsCash = _model->TypeIsCash(type);
    item.IsDice = _model->TypeIsDice(type);
    // With index 4, cards 0 to 4 are unlocked, card 5 is up next and the cards from 6 on are
    // locked.
    item.State = i <= currentLevelIndex       ? ArtPanelStates::UnlockedItem
                 : i == currentLevelIndex + 1 ? ArtPanelStates::UpNextItem
                                              : ArtPanelStates::LockItem;
    items.push_back(std::move(item));
  }
  return items;
}

std::string LevelUpController::GetTypeDescription(RewardType rewardType, int levelIndex) {
  if (!_model) return {};
  if (rewardType == RewardType::RentTarget && levelIndex == 0)
    return _model->GetFirstRentLevelTest();
  return _model->TypeDescriptionText(rewardType);
}

int LevelUpController::CurrentRewardTypeValue(RewardType type) {
  if (!_model) return 0;
  const LevelUpModel& m = *_model;
  switch (type) {
    case RewardType::UnlockAutoRoll:
    case RewardType::UnlockAlbum:
    case RewardType::UnlockDailyReward:
    case RewardType::UnlockQuickWin:
      return 0;
    case RewardType::RentTarget:
      return m.BoardRentCount();
    case RewardType::MaxDice:
      return m.DiceMaxCapacity();
    case RewardType::GoReward:
      return m.ExtraGoReward();
    case RewardType::DiceRegen:
      return m.FreeDicePerHourCount();
    case RewardType::HeistReward:
      // The heist bonus is 64-bit while a card holds an int; clamping before the cast keeps a
      // value above INT_MAX from turning into a wrong or negative number.
      return int(std::min<uint64_t>(m.ExtraHeistReward(), INT_MAX));
    case RewardType::MaxShield:
      return m.MaxShieldCount();
    case RewardType::ColorTileReward:
      return m.ExtraColorTileReward();
    case RewardType::ChanceCardReward:
      return m.ExtraChanceCardReward();
    case RewardType::ShutdownReward:
      return m.ExtraShutdownReward();
    case RewardType::BlueTileRentReward:
      return m.ExtraBlueTileReward();
    case RewardType::DailyMoneyReward:
      return m.ExtraDailyMoneyReward();
    case RewardType::CityReachDiceReward:
      return m.ExtraCityReachDiceReward();
    case RewardType::DoubleBonus:
      return m.ExtraDoubleRollMoneyReward();
    case RewardType::UtilityReward:
      return m.ExtraUtilityMoneyReward();
    case RewardType::CommunityChestReward:
      return m.ExtraCommunityChestMoneyReward();
  }
  return 0;
}

// ---- the rewards ----------------------------------------------------------------------------

void LevelUpController::DoAfterLevelUpMainReward(RewardType type, int amount) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || !_model) {
    engine::Log::Error("A level-up reward without the gameplay hub; nothing is granted");
    return;
  }
  IUiPanels& ui = IUiPanels::Current();
  // The type is switched on twice. This first pass finishes the feature unlocks on the spot and
  // turns away unknown types; the numeric bonuses break out to the shared grant, and the second
  // switch refreshes what depends on them.
  switch (type) {
    case RewardType::UnlockAutoRoll:
      // An unlock carries its switch in the amount: 1 unlocks, a different number stores false.
      _model->SetAutoRollUnlocked(amount == 1);
      if (hub->rollManager) hub->rollManager->SetAutoRollTextActive(true);
      return;
    case RewardType::UnlockAlbum:
      Vevivediv::SendCustomEvent(std::string(GameManager::kSessionRecordingUrlEvent) + "/OpenAlbum",
                                 {{"Url", IOutsideAnalytics::Current().SessionRecordingUrl()}});
      if (hub->albumController) hub->albumController->ActivateAlbum();
      return;
    case RewardType::UnlockDailyReward: {
      _model->SetDailyRewardUnlocked(amount == 1);
      IDailyRewardScript* daily = ui.dailyRewardScript();
      if (daily == nullptr) return;
      // The daily reward is prepared before its panel is queued. The panel is reserved for the
      // board rather than opened over the level-up scene, and the seen mark is left to the
      // callback.
      daily->PrepareDailyReward(true);
      if (BasePanel* panel = daily->DailyRewardPanel(); panel && hub->panelManager) {
        hub->panelManager->AddPanelToReserve(ReservePanelInfo(
            panel,
            [] {
              if (DataManager* data = DataManager::Instance()) data->SetSeeDailyRewards(1);
            },
            SceneType::Board, false, true));
      }
      return;
    }
    case RewardType::UnlockQuickWin:
      if (hub->quickWinController) hub->quickWinController->ActivateQuickWin();
      return;
    // A new numeric bonus has to be listed here too, otherwise it reaches the default branch and
    // is logged without being granted.
    case RewardType::RentTarget:
    case RewardType::MaxDice:
    case RewardType::GoReward:
    case RewardType::DiceRegen:
    case RewardType::HeistReward:
    case RewardType::MaxShield:
    case RewardType::ColorTileReward:
    case RewardType::ChanceCardReward:
    case RewardType::ShutdownReward:
    case RewardType::BlueTileRentReward:
    case RewardType::DailyMoneyReward:
    case RewardType::CityReachDiceReward:
    case RewardType::DoubleBonus:
    case RewardType::UtilityReward:
    case RewardType::CommunityChestReward:
      break;
    default:
      engine::Log::Error(kWrongType);
      return;
  }
  // The grant comes before the refreshes below, so that the rent targets, dice timer, heist reward
  // and shield row are updated with the bonus already raised.
  hub->GetLevelUpReward({type, amount});
  switch (type) {
    case RewardType::RentTarget:
      if (hub->rentManager) hub->rentManager->AddRent();
      break;
    case RewardType::MaxDice:
    case RewardType::DiceRegen:
      if (hub->diceManager) hub->diceManager->SetFreeDiceTimerState();
      break;
    case RewardType::HeistReward:
      if (hub->nextHeistController) hub->nextHeistController->UpdateReward();
      break;
    case RewardType::MaxShield:
      if (hub->currencyManager) {
        hub->currencyManager->ActivateShield();
        hub->currencyManager->ShowShield();
      }
      break;
    case RewardType::DailyMoneyReward:
      if (IDailyRewardScript* daily = ui.dailyRewardScript()) daily->PrepareDailyReward(true);
      break;
    default:
      break;
  }
}

void LevelUpController::DoAfterLevelUpSideReward(const config::Reward& reward,
                                                 std::function<void()> doAfterSideReward) {
  IRewardManager* panel = IUiRewardPanel::Current().rewardManager();
  const auto* album = reward.As<config::AlbumReward>();
  const auto* dice = reward.As<config::DiceReward>();
  const auto* cash = reward.As<config::CashReward>();
  // Nothing to show, or nowhere to show it: the continuation runs at once so the level-up can go
  // on. A level with no side reward is ordinary; a real reward that meets no panel is logged as an
  // error.
  if ((album == nullptr && dice == nullptr && cash == nullptr) || panel == nullptr) {
    if (panel == nullptr && (album || dice || cash))
      engine::Log::Error("No reward panel: the level's side reward cannot be shown");
    if (doAfterSideReward) doAfterSideReward();
    return;
  }
  const SceneType scene = ActiveScene();
  if (album != nullptr) {
    const config::AlbumType type = album->albumType;
    // From here the continuation lives inside the panel's callback. It has been moved from, so it
    // must not be called again in this method.
    panel->GetMultipleRewards(
        {std::make_shared<RewardManagerAlbumPack>(std::make_shared<AlbumReward>(type))},
        "LevelUp/AlbumPack", std::make_shared<DefaultRewardHeaderConfig>(),
        [type, after = std::move(doAfterSideReward)] {
          IOutsideAnalytics::Current().NewDesignEvent(
              "Album Pack:" + std::to_string(int(type) + 1) + " Star:Level Up");
          if (after) after();
        },
        RewardStyle::None, true, false, scene);
    return;
  }
  // Read now and not in the callback, so the report names the level at hand-over even if the index
  // changes meanwhile. Index 3 is reported as "5".
  const int levelIndex = _model ? _model->LevelIndex() : -1;
  if (cash != nullptr) {
    // The cash its card shows, paid through the panel like the other kinds.
    const std::shared_ptr<CashReward> money = ToReward(*cash);
    const uint64_t amount = money->GetAmount();
    panel->GetMultipleRewards(
        {std::make_shared<RewardManagerMoney>(money)}, "LevelUp/Money",
        std::make_shared<DefaultRewardHeaderConfig>(),
        [amount, levelIndex, after = std::move(doAfterSideReward)] {
          IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source,
                                                        "Money", double(amount), "Level Up",
                                                        std::to_string(levelIndex + 2));
          if (after) after();
        },
        RewardStyle::None, true, false, scene);
    return;
  }
  // dice cannot be null here: the guard above let at least one kind through, and the album and
  // cash branches have returned.
  const int amount = dice->diceAmount;
  panel->GetMultipleRewards(
      {std::make_shared<RewardManagerDice>(std::make_shared<DiceReward>(amount))}, "LevelUp/Dice",
      std::make_shared<DefaultRewardHeaderConfig>(),
      [amount, levelIndex, after = std::move(doAfterSideReward)] {
        IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Source,
                                                      "Dice", amount, "Level Up",
                                                      std::to_string(levelIndex + 2));
        if (after) after();
      },
      RewardStyle::None, true, false, scene);
}

void LevelUpController::Claim(int levelIndex, std::function<void()> continuation) {
  DataManager* data = DataManager::Instance();
  if (data == nullptr || !_model) {
    if (continuation) continuation();
    return;
  }
  platform::PlayerPrefs& prefs = data->Prefs();
  // The mark is the highest index paid and covers the levels below it: with 4 stored, a claim of 4
  // or less is refused and 5 goes through. The default of -1 lets index 0 be paid the first time.
  if (prefs.GetInt(XpManager::kPaidLevelKey, -1) >= levelIndex) {
    engine::Log::Warning("Level ", levelIndex + 2, " was paid already; nothing more is granted");
    if (continuation) continuation();
    return;
  }
  if (const auto main = _model->MainReward(levelIndex))
    DoAfterLevelUpMainReward(main->rewardType, main->amount);
  // The mark is written before the commit and before the panel gets the side reward, so the grant
  // and its mark are saved together. Saved apart, a paid level could be claimed again.
  prefs.SetInt(XpManager::kPaidLevelKey, levelIndex);
  const config::Reward side = _model->SideReward(levelIndex);
  // This test has to match the guard in DoAfterLevelUpSideReward. A kind known only here would
  // leave the main reward uncommitted, as no panel would take it; a kind known only there would be
  // committed before the hand-over, splitting the save.
  const bool handedToPanel = (side.As<config::AlbumReward>() || side.As<config::DiceReward>() ||
                              side.As<config::CashReward>()) &&
                             IUiRewardPanel::Current().rewardManager() != nullptr;
  // The reward panel's hand-over commits everything pending with the set;
  // without one the level's grants are committed here.
  if (!handedToPanel) data->CommitPlayerState();
  DoAfterLevelUpSideReward(side, std::move(continuation));
}

// ---- the two uses ---------------------------------------------------------------------------

void LevelUpController::SetUpLevelUpPanel(std::function<void()> doAfterLevelUp, bool isFromBuild) {
  if (!_model || _view == nullptr) {
    engine::Log::Error("The level-up scene cannot play (no level table or view); back again");
    ReturnTo(isFromBuild, std::move(doAfterLevelUp));
    return;
  }
  const int r = _model->LevelIndex();
  if (r < 0) {
    engine::Log::Error("A level-up with no level reached; back again");
    ReturnTo(isFromBuild, std::move(doAfterLevelUp));
    return;
  }
  // Built as if the level before were the current one: at r = 5, cards 0 to 4 are unlocked and
  // card 5 is still up next, ready for the view to unlock it.
  std::vector<LevelUpViewItem> items = CreateLevelUpViewItems(r - 1);
  // Card r is absent when the table shows no levels ahead (a count of 0); the event is then
  // skipped instead of reading past the end.
  if (r < int(items.size())) {
    DataManager* data = DataManager::Instance();
    Vevivediv::SendGameplayEvent("Gameplay/Levelup",
                                 {{"Feature", items[std::size_t(r)].Title},
                                  {"LevelNetworth", items[std::size_t(r)].XpNeeded},
                                  {"City", data ? data->GetCityLevel() : 0}});
  }
  // Where this level's XP range starts: the need of the level before, or 0 at the first one, which
  // has no predecessor.
  const int lastLevelXp = r <= 0 ? 0 : _model->XpNeeded(r - 1);
  // The view gets two callbacks: one pays level r and takes the view's continuation, the other
  // leaves the scene. r is captured by value, so a later change of the level index does not alter
  // what is claimed.
  _view->SetUpLevelUp(
      items, r,
      [this, r](std::function<void()> continuation) { Claim(r, std::move(continuation)); },
      [isFromBuild, done = std::move(doAfterLevelUp)] { ReturnTo(isFromBuild, done); }, lastLevelXp,
      _model->CurrentXP());
}

void LevelUpController::SetUpNetworthPanel(bool isFromBuild) {
  if (!_model || _view == nullptr) {
    engine::Log::Error("The net-worth view cannot show (no level table or view); back again");
    ReturnTo(isFromBuild, nullptr);
    return;
  }
  // No check for -1 here: before the first level the item builder unlocks nothing and makes card 0
  // the up-next one, if levels ahead are shown.
  const int current = _model->LevelIndex();
  _view->SetUpNetWorth(
      CreateLevelUpViewItems(current), current, [isFromBuild] { ReturnTo(isFromBuild, nullptr); },
      _model->CurrentXP());
}

// Static, with lambdas that hold just isFromBuild and doAfter, so nothing here depends on the
// controller, which goes away with its scene. The scene callbacks look the hub up again when they
// run.
void LevelUpController::ReturnTo(bool isFromBuild, std::function<void()> doAfter) {
  auto back = [isFromBuild, doAfter] {
    GameManager* hub = GameManager::instance();
    ISceneController* scenes = hub ? hub->sceneController : nullptr;
    // Last resort when the scene cannot be left: the transition is closed so that it does not stay
    // over the screen, and doAfter still runs so the caller's flow can finish.
    auto refused = [doAfter] {
      engine::Log::Error("The level-up scene could not be left");
      if (auto* transitions = IUiPanels::Current().transitionPanelManager())
        transitions->CloseNetworthTransition();
      if (doAfter) doAfter();
    };
    if (scenes == nullptr) {
      refused();
      return;
    }
    // The build view is loaded first and the level-up scene unloaded in its success callback, so
    // there is a scene to land in. If the load fails the unload goes to the board; if an unload
    // fails, refused runs.
    if (isFromBuild) {
      scenes->LoadSceneBuild(
          nullptr,
          [doAfter, refused] {
            GameManager* h = GameManager::instance();
            if (h && h->sceneController)
              h->sceneController->UnLoadSceneLevelUp(SceneType::Build, nullptr, doAfter, refused);
          },
          [doAfter, refused] {
            // The build view would not come back: the board instead.
            GameManager* h = GameManager::instance();
            if (h && h->sceneController)
              h->sceneController->UnLoadSceneLevelUp(SceneType::Board, nullptr, doAfter, refused);
          });
      return;
    }
    scenes->UnLoadSceneLevelUp(SceneType::Board, nullptr, doAfter, refused);
  };
  // The scene change is handed to the transition, which covers it; without a transition manager it
  // happens at once.
  if (ITransitionPanelManager* transitions = IUiPanels::Current().transitionPanelManager()) {
    transitions->OpenNetworthTransition(false, back, false);
  } else {
    back();
  }
}

}  // namespace game

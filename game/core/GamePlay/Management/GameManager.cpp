/*
 * Decides when the dice may roll, pays for each roll and keeps the dice multiplier in step with
 * the dice total. RollDice asks CanRollDice, which closes the gate and spends the dice, then
 * throws them and passes the total to the board through moveOnBoard. The gate opens again through
 * setCanRollAgain or ContinueRollDice, which both end in OpenGate and, on auto-roll, lead to the
 * next RollDice. Holds counted in rollBlockerCount keep it closed meanwhile. The multiplier
 * methods read the ladder through Ladder(), store the value in DataManager and then refresh the
 * views. The rest opens the build view and serves panels, analytics and testers.
 */
#include "game/core/GamePlay/Management/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/Analytics/IVevivedivManager.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/HubServices.h"
#include "game/core/GamePlay/Management/MultiplierLadder.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/CitiesMapSO.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

// Defined here because the header only declares FeatureRef and cannot hold these slots by value.
struct GameManager::SceneFeatureSlots {
  FeatureRef<IHeistManager> heistManager;
  FeatureRef<IShutdownManager> shutDownManager;
  FeatureRef<IBuildManager> buildManager;
  FeatureRef<ILevelUpController> levelUpController;
};

GameManager::GameManager() : sceneSlots_(std::make_unique<SceneFeatureSlots>()) {
  fallbackLadder_.name = "fallback";
  // A single step, so that code indexing the ladder from Ladder() has an entry even when no ladder
  // is registered.
  fallbackLadder_.multiplierState = {{0, 1}};
}

// Must stay in this file: unique_ptr needs the complete SceneFeatureSlots to delete it, and the
// header only declares that type.
GameManager::~GameManager() = default;

FeatureRef<IHeistManager>& GameManager::heistManager() {
  return sceneSlots_->heistManager;
}
FeatureRef<IShutdownManager>& GameManager::shutDownManager() {
  return sceneSlots_->shutDownManager;
}
FeatureRef<IBuildManager>& GameManager::buildManager() {
  return sceneSlots_->buildManager;
}
FeatureRef<ILevelUpController>& GameManager::levelUpController() {
  return sceneSlots_->levelUpController;
}

SceneType GameManager::ActiveScene() const {
  return sceneController ? sceneController->ActiveScene() : SceneType::Board;
}

bool GameManager::SceneNotChanging() const {
  return sceneController == nullptr || sceneController->canTransit();
}

GameManager* GameManager::instance() {
  return engine::Registry::Get<GameManager>();
}

void GameManager::Awake() {
  // A live hub already registered is kept.
  if (engine::Registry::Get<GameManager>() == nullptr) engine::Registry::Set<GameManager>(this);
  if (!panelManager) panelManager = std::make_unique<IPanelManager>();
}

void GameManager::Start() {
  RunStartSequence();
}

void GameManager::OnDestroy() {
  engine::Registry::ClearIf(this);
}

ISoundManager& GameManager::Sound() {
  return ISoundManager::Current();
}

// Looks the data manager up at first use and keeps the pointer. The result is dereferenced without
// a test, so a DataManager instance has to exist before the first call.
DataManager& GameManager::Data() {
  if (dataManager == nullptr) dataManager = DataManager::Instance();
  return *dataManager;
}

void GameManager::EnableRollButton() {
  if (rollManager) rollManager->EnableButton();
}

bool GameManager::HighRollerRunning() const {
  return highRollerController != nullptr && highRollerController->isRunning;
}

// ---- roll gate ------------------------------------------------------------------------

void GameManager::RollDice() {
  // Tested before CanRollDice, because that call spends dice and they would be lost without a
  // throw.
  if (diceManager == nullptr) {
    engine::Log::Error("No dice in the gameplay scene; the roll is not made");
    EnableRollButton();
    return;
  }
  // A true result means that the dice are already paid and the gate is closed, so the throw below
  // has to follow.
  if (!CanRollDice()) {
    if (!autoRoll) {
      EnableRollButton();
      return;
    }
    // A refused auto-roll ends auto-roll as a whole and closes its stop panel, instead of just
    // giving the roll button back as for a manual roll.
    if (rollManager) rollManager->StopAutoRoll();
    IUiPanels::Current().CloseStopActionsPanel();
    return;
  }
  // The callback ends in moveOnBoard, which reads moveCount. It has to run after Roll has
  // returned, or the board would move by the previous total.
  moveCount = diceManager->Roll([this](bool specialJump) { moveOnBoard(specialJump); });
  Sound().PlayAudioClip(SoundType::Dice_Rolling);
  IUiBoardView::Current().SetCameraToNomrmalZoomWithCurve();
  // A running tutorial's dialogue box and pointing hand go as the dice roll.
  if (tutorialManager && tutorialManager->IsActive()) tutorialManager->HideDialogueAndHand();
}

// Both refusals come before anything is spent. On success the cost is one multiplier's worth of
// dice: with 20 dice and multiplier 5, the branch without a currency manager stores 15.
bool GameManager::CanRollDice() {
  if (!canRollAgain) return false;
  DataManager& data = Data();
  // Read once, so that the dice spent and the amount reported to analytics agree.
  const int multiplier = data.GetGameMultiplier();
  if (!HaveEnoughDice()) {
    HandleNoDiceLeft();
    return false;
  }
  // Closed before the dice are spent, so that code reached from the spending already sees the
  // board as busy.
  canRollAgain = false;
  if (currencyManager) {
    currencyManager->LoseDice(multiplier, false);
  } else {
    data.SetTotalDice(data.GetTotalDice() - multiplier);
  }
  IOutsideAnalytics::Current().NewResourceEvent(IOutsideAnalytics::ResourceFlow::Sink, "Dice",
                                                multiplier, "Rolling Dice",
                                                std::to_string(multiplier));
  return true;
}

bool GameManager::HaveEnoughDice() {
  DataManager& data = Data();
  // An equal total is enough: at multiplier 5, a player with 5 dice can roll and one with 4
  // cannot.
  return data.GetTotalDice() >= data.GetGameMultiplier();
}

// Being out of dice means holding fewer than the multiplier asks for, not holding none: 3 dice at
// multiplier 5 end up here. It is reached from a refused roll and from the delayed check after the
// gate opens.
void GameManager::HandleNoDiceLeft() {
  if (vevivedivScript) vevivedivScript->SendPlayerSnapshot("DiceFinished");
  DataManager& data = Data();
  if (data.GetSeeFinishTotalDiceTutorial() != 0) {
    // Each offer decides for itself whether to queue its popup.
    if (auto* offers = IUiPanels::Current().finishedCurrencySpecialOfferManager()) {
      // The offer gets the multiplier the player could not pay, since it is only recalculated at
      // the end of this method.
      offers->ActivateTimelessFinishedDicePackage(data.GetGameMultiplier());
    }
    if (mixedOfferController) {
      mixedOfferController->MixedOfferCheckForActivation(MixedOfferCondition::OutOfDice);
    }
    if (onlineOfferController) onlineOfferController->PopUpActiveOffer();
    if (piggyBankController) piggyBankController->FinishedDice();
    if (shieldToDiceController) shieldToDiceController->FinishedDice();
    if (friendsController) friendsController->InviteFriendsPanelFromAnotherPlace();
  } else {
    // The first time in an install no offer is shown.
    data.SetSeeFinishTotalDiceTutorial();
    // The flag above is stored even if this tutorial does not start, so the next shortage goes to
    // the offers in either case.
    if (data.GetCityLevel() == 0 && tutorialManager) {
      tutorialManager->StartTutorial(config::TutorialType::FinishedTotalDice, -1);
    }
  }
  // Picks a multiplier that fits the remaining dice, so that the next roll may be affordable
  // without the player changing it.
  UpdateMultiplierNumber();
}

// An open request made during a hold is turned into a close and not remembered; the board then
// opens when ContinueRollDice releases the last hold.
void GameManager::setCanRollAgain(bool canRoll, float autoRollDelay, bool checkFinishDice) {
  if (!canRoll || rollBlockerCount != 0) {
    canRollAgain = false;
    return;
  }
  // A delay of 0 stands for the default of 0.5 seconds, so callers cannot ask for an immediate
  // auto-roll with it.
  OpenGate(autoRollDelay == 0 ? kDefaultAutoRollDelay : autoRollDelay, checkFinishDice);
}

// On auto-roll the gate stays as it is until the delay ends, and checkFinishDice is not used,
// because the coming RollDice finds a shortage itself.
void GameManager::OpenGate(float autoRollDelay, bool checkFinishDice) {
  if (autoRoll) {
    // Replaces a delayed roll still pending, so two re-opens give one roll.
    StartCoroutine(autoRollDiceDelayCor, AutoRollDiceDelay(autoRollDelay));
    return;
  }
  canRollAgain = true;
  EnableRollButton();
  if (checkFinishDice) StartCoroutine(checkFinishedDiceCor_, CheckFinishedDice());
}

engine::Routine GameManager::AutoRollDiceDelay(float delay) {
  co_await engine::Wait(delay);
  // Set right before RollDice, which would otherwise be refused by CanRollDice and end auto-roll.
  canRollAgain = true;
  EnableRollButton();
  RollDice();
}

engine::Routine GameManager::CheckFinishedDice() {
  co_await engine::Wait(kCheckFinishedDiceDelay);
  // Both conditions are tested after the wait, because a hold may have begun or dice may have
  // arrived in the meantime.
  if (rollBlockerCount == 0 && !HaveEnoughDice()) HandleNoDiceLeft();
}

// Holds are counted, so each call needs its own ContinueRollDice. With two flows holding the board
// the count is 2; the first release leaves 1 and the board stays closed, and the second opens it.
void GameManager::ForceStopRollDice() {
  ++rollBlockerCount;
  // A pending auto-roll has to be stopped as well, since it sets canRollAgain without looking at
  // the hold count.
  autoRollDiceDelayCor.Stop();
  canRollAgain = false;
}

void GameManager::ContinueRollDice(bool checkFinishDice) {
  if (rollBlockerCount <= 0) {
    // A release that matches no hold must not open the board under a flow
    // that still runs.
    rollBlockerCount = 0;
    engine::Log::Warning("ContinueRollDice without an outstanding hold; ignored");
    return;
  }
  --rollBlockerCount;
  if (rollBlockerCount > 0) return;
  OpenGate(kDefaultAutoRollDelay, checkFinishDice);
}

void GameManager::SetAutoRoll(bool state) {
  autoRoll = state;
  // Every end of auto-roll (the stop overlay, the roll gate with no roll
  // left, a tutorial) leaves the overlay's stop mode, so the buttons it
  // disabled come back.
  if (!state)
    if (IStopActionsManager* overlay = IUiPanels::Current().stopActionsManager())
      overlay->EndStopMode();
  Vevivediv::SendGameplayEvent("Gameplay/Autoroll", {{"Status", state}});
  // The gate is tested first because RollDice treats a refused roll on auto-roll as its end. If
  // the gate is closed now, the next OpenGate sees autoRoll and starts the rolling.
  if (state && canRollAgain) RollDice();
}

void GameManager::moveOnBoard(bool specialJump) {
  if (boardManager) {
    boardManager->MoveCharacter(moveCount, specialJump);
  } else {
    engine::Log::Error("No board in the gameplay scene; the move of ", moveCount, " is dropped");
  }
}

// ---- multiplier ladder ------------------------------------------------------------------

const config::GameMultiplierDataSO& GameManager::Ladder() {
  // Looked up on each call, so a ladder registered later replaces the fallback. The returned
  // ladder has at least one step, which callers rely on when they index it.
  const auto* ladder = Data().GetMultiplierDataSO();
  if (ladder != nullptr && !ladder->multiplierState.empty()) return *ladder;
  if (!ladderMissingLogged_) {
    engine::Log::Error("No multiplier ladder is registered; multiplier 1 is used");
    ladderMissingLogged_ = true;
  }
  return fallbackLadder_;
}

int GameManager::FindCurrentMultiplierIndex(int currentGameMulti) {
  return ladder::FindCurrentMultiplierIndex(Ladder(), currentGameMulti);
}

int GameManager::FindEligibleMaxMultiplierIndex() {
  return ladder::FindEligibleMaxMultiplierIndex(Ladder(), Data().GetTotalDice());
}

bool GameManager::IsEligibleForNextMultiplier(int indexMultiArray, int totalDice) {
  return ladder::IsEligibleForNextMultiplier(Ladder(), indexMultiArray, totalDice);
}

// Not a plain query: it also stores the result in DataManager. Call it after SetGameMultiplier on
// the data, or the flag describes the previous multiplier.
bool GameManager::MultiplierIsMax() {
  DataManager& data = Data();
  const bool isMax =
      ladder::MultiplierIsMax(Ladder(), data.GetGameMultiplier(), data.GetTotalDice());
  data.SetIsMaxMultiplier(isMax);
  return isMax;
}

void GameManager::ShowMultiplier(int multiplier, bool isMax, bool openBox) {
  if (auto* menu = IUiBoardView::Current().bottomGameplayMenu())
    menu->UpdateDiceMultiplierView(isMax, openBox);
  if (nextHeistController) nextHeistController->UpdateMultiplier(multiplier);
  if (HighRollerRunning()) highRollerController->ChangeMultiplier(isMax);
}

void GameManager::SetGameMultiplier() {
  // While the gate is closed the press is ignored, so the multiplier cannot be changed from here
  // between paying for a roll and the board opening again.
  if (!canRollAgain) return;
  DataManager& data = Data();
  const int multiplier =
      ladder::NextButtonMultiplier(Ladder(), data.GetGameMultiplier(), data.GetTotalDice());
  const uint64_t money = data.GetTotalMoney();
  Vevivediv::SendGameplayEvent(
      "Gameplay/Multiplier",
      {{"By", "Player"},
       {"BuildNotifCount",
        buildingIconManager ? buildingIconManager->GetBuildNotifCount(money) : 0},
       {"Multiplier", multiplier}});
  // The new value is stored before MultiplierIsMax, which reads it back from the data, and the
  // views are refreshed last with both results.
  data.SetGameMultiplier(multiplier);
  const bool isMax = MultiplierIsMax();
  ShowMultiplier(multiplier, isMax, true);
  Sound().PlayAudioClip(isMax ? SoundType::Change_Multiplier_Max : SoundType::Change_Multiplier);
}

// Chooses the step from the dice total alone, whatever the current multiplier is, so it can raise
// the multiplier as well as lower it. The index is used without a range check and must therefore
// lie inside the ladder.
void GameManager::UpdateMultiplierNumber() {
  const auto& steps = Ladder().multiplierState;
  const int multiplier =
      steps[static_cast<std::size_t>(FindEligibleMaxMultiplierIndex())].maxMultiplier;
  Data().SetGameMultiplier(multiplier);
  ShowMultiplier(multiplier, MultiplierIsMax(), false);
}

// Corrects the multiplier only when it no longer fits. A value on no step of the ladder is
// repaired; a value whose step needs more dice than are left is chosen anew. With a minTotalDice
// of 50, a total of 40 triggers the change and a total of 50 does not.
void GameManager::SetMaximumValidMultiplier() {
  DataManager& data = Data();
  const int multiplier = data.GetGameMultiplier();
  const int totalDice = data.GetTotalDice();
  const int current = FindCurrentMultiplierIndex(multiplier);
  if (current == -1) {
    const int repaired = ladder::RepairedMultiplier(Ladder(), multiplier, totalDice);
    data.SetGameMultiplier(repaired);
    ShowMultiplier(repaired, MultiplierIsMax(), false);
  } else if (totalDice < Ladder().multiplierState[static_cast<std::size_t>(current)].minTotalDice) {
    UpdateMultiplierNumber();
  }
}

// ---- build button, panels, tester hooks -------------------------------------------------

void GameManager::LoadSceneBuildButton() {
  if (!canRollAgain) return;
  // The build view is open already.
  if (buildManager().Get() != nullptr) return;
  DataManager& data = Data();
  const int city = data.GetCityLevel();
  // Stays empty when the city is outside the map; it is used only in the analytics event names.
  std::string cityName;
  if (data.citiesMapSO && city >= 0 && city < int(data.citiesMapSO->cityMapDatas.size())) {
    cityName = data.citiesMapSO->cityMapDatas[static_cast<std::size_t>(city)].cityName;
  }
  const config::ArtDataSO* art = data.GetArtDataSO();
  // The range tests come first, because the level may lie beyond the listed art. A city without a
  // prefab counts as not loaded, and the download panel is offered instead of the build view.
  const bool cityLoaded = art != nullptr && city >= 0 && city < int(art->cityArtDatas.size()) &&
                          art->cityArtDatas[static_cast<std::size_t>(city)].cityPrefab.has_value();
  if (!cityLoaded) {
    IUiPanels::Current().SetupDownloadContentPanel([this] {
      if (addressableManager) addressableManager->DownloadContentButtonOnPanel();
    });
    IOutsideAnalytics::Current().NewDesignEvent("Addressable Popup:" + cityName);
    return;
  }
  data.SetVisitCityLevel(city);
  IOutsideAnalytics::Current().NewDesignEvent("Build Btn:" + cityName);
  if (sceneController == nullptr) {
    engine::Log::Error("No scene controller in the gameplay scene; the build view is not opened");
    return;
  }
  // The first callback closes the gate by the flag alone and takes no counted hold. The last one
  // can therefore reopen it with setCanRollAgain, which still refuses while another flow holds the
  // board.
  sceneController->LoadSceneBuild(
      [this] {
        if (auto* menu = IUiBoardView::Current().bottomGameplayMenu()) menu->PlayCloseAnimation();
        canRollAgain = false;
      },
      [this, city] {
        // City levels count from 0, so level 0 is the first city.
        if (city == 0) {
          if (auto* analytics = IVevivedivManager::Instance()) {
            analytics->frameRateDataGatherer.IsInBuildOfCity1 = true;
          }
        }
        if (vevivedivScript) vevivedivScript->SendPlayerSnapshot("EnterToBuild");
      },
      // Not opened after all: the board is the player's again.
      [this] {
        if (!canRollAgain) setCanRollAgain(true, 0, false);
      });
}

bool GameManager::IsAnyPanelOpen() {
  return panelManager && !panelManager->ActivePanelNames().empty();
}

void GameManager::GarbageCollector() {
  // Nothing is collected lazily here: scene objects and loaded content are
  // freed when their scene or bundle is released.
  engine::Log::Debug("Memory clean-up after a raid scene");
}

void GameManager::CheckForFrameGatherer() {
  if (auto* analytics = IVevivedivManager::Instance()) {
    // Level 1 is the second city. The flag is written for other levels too, which clears it once
    // the player is elsewhere.
    analytics->frameRateDataGatherer.IsInBoardOfCity2 = Data().GetCityLevel() == 1;
  }
}

void GameManager::TestLoadSceneHeist() {
  if (sceneController) sceneController->LoadSceneHeist(nullptr, nullptr);
}

void GameManager::TestLoadSceneShutDown() {
  if (sceneController) sceneController->LoadSceneShutdown(nullptr, nullptr);
}

// Flips the flag directly instead of using SetAutoRoll, so no analytics event is sent and the
// overlay's stop mode is left as it is.
void GameManager::TestAutoRoll() {
  const bool wasOff = !autoRoll;
  autoRoll = !autoRoll;
  if (wasOff) RollDice();
}

// Writes the open panels as one line, such as "A, B"; without a panel manager or open panels the
// line has no names.
void GameManager::PrintOpenPanels() {
  std::string names;
  if (panelManager) {
    for (const auto& name : panelManager->ActivePanelNames()) {
      if (!names.empty()) names += ", ";
      names += name;
    }
  }
  engine::Log::Error(names);
}

}  // namespace game

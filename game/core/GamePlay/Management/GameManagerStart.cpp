// The gameplay-scene start sequence and the new-city cascade: the feature
// managers are started in a fixed order. A feature missing from the scene is
// skipped; features not in these lists start with their own component.

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"
#include "game/core/Features/ShopFeatures.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/HubServices.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

void GameManager::RunStartSequence() {
  dataManager = DataManager::Instance();
  DataManager& data = *dataManager;

  if (boardManager) boardManager->SetupBoard();
  if (tutorialManager) {
    tutorialManager->Initialize();
    if (data.GetSeeIntroTutorial() == 0) {
      tutorialManager->StartTutorial(config::TutorialType::Intro, -1);
    }
  }
  ResetLevelUpRewardsForOldUsers();
  if (notificationManager) notificationManager->SetUpNotifications();
  if (auto* shop = IUiPanels::Current().shopManager()) shop->SetUpShop();
  if (xpManager) xpManager->SetLevelXp();
  if (currencyManager) currencyManager->ShowCurrencies();
  if (pawnController) pawnController->InstantiatePawn();
  IUiBoardView::Current().SetCameraToNomrmalZoom();
  if (colorSetScript) {
    colorSetScript->SetupColorTileScript();
    colorSetScript->TriggerColorSetActivation();
  }
  if (highRollerController) highRollerController->Initialize();
  if (LandmarkRushController) LandmarkRushController->Initialize();
  if (builderBashController) builderBashController->Initialize();
  if (diceManager) {
    diceManager->PlaceDice(false);
    diceManager->SetFreeDiceTimerState();
  }
  SetMaximumValidMultiplier();
  if (highRollerController) {
    highRollerController->SetHighRollerStatus(highRollerController->isRunning, MultiplierIsMax());
  }
  if (shieldManager) shieldManager->CreateShieldTiles();
  if (rentFrenzyController) rentFrenzyController->Initialize();
  if (rentManager) rentManager->CreateRentTiles();
  if (auto* reports = IUiPanels::Current().reportManager()) reports->StartReportManager();
  if (buildingIconManager) buildingIconManager->SetData();
  if (friendsController) friendsController->Initialize();
  if (botManager) botManager->StartBot();
  if (quickWinController) quickWinController->Initialize();
  if (albumController) albumController->Initialize();
  if (buildingIconManager) buildingIconManager->CheckForAvailableBuild(data.GetTotalMoney());
  if (addressableManager) {
    addressableManager->CheckForNewBoard(1);
    addressableManager->CheckForNewCities(1);
  }
  IUiPanels::Current().CheckToOpenInAppReview();
  if (friendsController) {
    friendsController->CheckBotFriendTrigger(config::BotFriendCondition::EnterDay,
                                             data.GetEnterDay());
  }
  if (communityChestController) communityChestController->Initialize();
  // Sent once the SDK, still starting at a first launch, takes events.
  IVevivedivManager::SendWhenSdkAccepts([] {
    if (GameManager* hub = GameManager::instance()) hub->SendGaAbVevivediv();
  });
  CheckForFrameGatherer();
  StartCoroutine(sessionRecordingCor_, SessionRecordingStart());
  if (vevivedivScript) vevivedivScript->SendPlayerSnapshot("EnterToGame");
  // Reports of the player id that an earlier process could not send go first;
  // the first call of an install creates and stores the player's own id.
  data.ReportOwedIdentity();
  data.GetMarvidelUserId();
}

engine::Routine GameManager::SessionRecordingStart() {
  co_await engine::Wait(kSessionRecordingDelay);
  IOutsideAnalytics& analytics = IOutsideAnalytics::Current();
  analytics.SetSessionRecordingUserId(analytics.DeviceUniqueIdentifier());
  Vevivediv::SendCustomEvent(kSessionRecordingUrlEvent, {{"Url", analytics.SessionRecordingUrl()}});
}

void GameManager::NewCityUnlocked() {
  DataManager& data = Data();
  const int city = data.GetCityLevel();
  // The owed mark clears first, so a save made along the way (the board
  // rush's reward set) cannot leave the set-up owed a second time.
  data.DeleteCityUnlockCascadePending();

  if (boardManager) boardManager->SetupBoard();
  if (botManager) botManager->UpdateBot();
  // The colour and utility labels, and with them the tax labels, which follow
  // the city too.
  if (boardManager) boardManager->UpdateTilesText();
  if (buildingIconManager) {
    buildingIconManager->SetData();
    buildingIconManager->CheckForAvailableBuild(data.GetTotalMoney());
  }
  data.DeleteMegaHeistMulti();
  data.DeleteHeistBankIndex();
  data.DeleteShutdownAndHeistForced();
  if (nextHeistController) {
    nextHeistController->CheckForMegaHeist();
    nextHeistController->UpdateReward();
  }
  if (auto* daily = IUiPanels::Current().dailyRewardScript()) {
    daily->PrepareDailyReward(daily->IsDailyRewardUnlocked());
  }
  if (boardRushController) boardRushController->HanldeBoardRushOnNewCity();
  if (tournamentSingleController) tournamentSingleController->ActivateTournamentIfTriggered(true);
  if (mixedOfferController) {
    mixedOfferController->MixedOfferCheckForActivation(MixedOfferCondition::StartOfTown);
  }
  IUiPanels::Current().CheckToOpenInAppReview();
  if (auto* shop = IUiPanels::Current().shopManager()) shop->UpdateCurrentCity();
  if (shopSpecialOfferController) {
    const config::ShopDataSO* shopData = data.shopDataSO;
    if (shopData == nullptr) {
      engine::Log::Error("No shop configuration; the free reward of city ", city,
                         " is not checked");
    } else if (city >= 0 && city < int(shopData->cityShopDatas.size())) {
      shopSpecialOfferController->CheckFreeRewardReady(
          shopData->cityShopDatas[static_cast<std::size_t>(city)].shopFreeRewardItem);
    } else {
      engine::Log::Error("The shop configuration has no city ", city,
                         "; its free reward is not checked");
    }
  }
  if (surveyController) surveyController->FinishedCity();
  if (auto* offers = IUiPanels::Current().finishedCurrencySpecialOfferManager()) {
    offers->CreateTimelessFinishedPackages();
  }
  if (tournamentLeaderboardController)
    tournamentLeaderboardController->ActivateTournamentIfTriggered();
  if (tournamentPremiumController) tournamentPremiumController->CheckForTournament();
  if (eventCalendarController) eventCalendarController->CheckPowerupActivation();
  if (piggyBankController) {
    piggyBankController->CheckForActivatingPiggyBank(config::PiggyBankActivationType::ReachCity,
                                                     city + 1);
  }
  if (shieldToDiceController) shieldToDiceController->Activate(city);
  if (friendsController) {
    friendsController->CheckBotFriendTrigger(config::BotFriendCondition::ReachCity, city + 1);
  }
  if (addressableManager) {
    addressableManager->CheckForNewBoard(2);
    addressableManager->CheckForNewCities(3);
    addressableManager->LoadMapIcons();
  }
  CheckForFrameGatherer();
  // The set-up is saved at once: an unlock whose rewards were handed over
  // marks it owed until this save, and the next start replays it otherwise.
  data.CommitPlayerState();
}

}  // namespace game

// The gameplay-scene start sequence and the new-city cascade call the
// features in their fixed order.

#include "game/analytics/Integration/VevivedivManager.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

// Starts the game hub, or unlocks a new city on it, and compares the feature calls recorded in a
// shared log with written-out lists. A test first puts its stored values in place through dm or
// prefs, then calls StartHub or NewCityUnlocked, and reads the log afterwards. Values the start
// depends on must be stored before StartHub, and the cascade tests clear the log after the start
// so that just the cascade's calls are counted. Steps that follow after a delay appear once RunFor
// has moved time on.
class StartSequenceTest : public HubTest {
 protected:
  // The analytics component is created here, before a test body calls StartHub, so its flag can be
  // read both after a start and after a city change.
  void SetUp() override {
    HubTest::SetUp();
    analyticsStartUp =
        engine().CreateGameObject("VevivedivManager")->AddComponent<game::VevivedivManager>();
  }
  // Observed only: no test deletes it, and it is null until SetUp has run.
  game::VevivedivManager* analyticsStartUp = nullptr;
};

TEST_F(StartSequenceTest, FeaturesStartInTheirOrder) {
  // The first argument decides whether the features take part. With false the start logs just four
  // calls, as the test without features shows.
  StartHub(true, false);
  const std::vector<std::string> expected = {
      "TutorialManager::Initialize",
      "TutorialManager::StartTutorial(0,-1)",  // the intro, not yet seen
      "NotificationManager::SetUpNotifications",
      "ShopManager::SetUpShop",
      "XpManager::SetLevelXp",
      "View::ShowActiveShields(0)",  // the wallet shows its currencies
      "PawnController::InstantiatePawn",
      "UiManager::SetCameraToNomrmalZoom",
      "ColorSetScript::SetupColorTileScript",
      "ColorSetScript::TriggerColorSetActivation",
      "HighRollerController::Initialize",
      "LandmarkRushController::Initialize",
      "BuilderBashController::Initialize",
      "HighRollerController::SetHighRollerStatus(0,0)",
      "ShieldManager::CreateShieldTiles",
      "RentFrenzyController::Initialize",
      "RentManager::CreateRentTiles",
      "ReportManager::StartReportManager",
      "BuildingIconManager::SetData",
      "FriendsController::Initialize",
      "BotManager::StartBot",
      "QuickWinController::Initialize",
      "AlbumController::Initialize",
      "BuildingIconManager::CheckForAvailableBuild(2500)",
      "AddressableManager::CheckForNewBoard(1)",
      "AddressableManager::CheckForNewCities(1)",
      "InAppReviewPanel::CheckToOpen",
      "FriendsController::CheckBotFriendTrigger(4,0)",  // EnterDay
      "CommunityChestController::Initialize",
      "VevivedivScript::SendPlayerSnapshot(EnterToGame)",
  };
  // Whole-list equality fails on a missing, extra, repeated or swapped call, so a new start step
  // must be added to the list at its exact place. The check comes before RunFor, while the delayed
  // recording call is not yet in the log.
  EXPECT_EQ(log.calls, expected);

  // The money text shows the stored total, lowest group first.
  EXPECT_EQ(view.moneyText, "500,2");
  // The last steps: the first run creates the player's id; the recording
  // link follows 2 s later.
  EXPECT_TRUE(prefs->HasKey("MarvidelUserId"));
  // The start leaves this flag false; the cascade test expects true once the city level is 1.
  EXPECT_FALSE(analyticsStartUp->frameRateDataGatherer.IsInBoardOfCity2);
  // 1.9 s and then 0.2 s more bracket the delay: nothing may be logged at 1.9 s, and exactly one
  // call at 2.1 s.
  RunFor(1.9);
  EXPECT_EQ(log.Count("SessionRecording::SetUserId(device-1)"), 0);
  RunFor(0.2);
  EXPECT_EQ(log.Count("SessionRecording::SetUserId(device-1)"), 1);
  // The event is compared as a whole map, so an extra or missing field fails as well as a
  // different address.
  EXPECT_EQ(sdk->Body("SmartlookSessionUrl"),
            (game::VevivedivMap{{"Name", "SmartlookSessionUrl"},
                                {"Body", {{"Url", "https://recordings.example/1"}}}}));
}

TEST_F(StartSequenceTest, TheIntroIsNotStartedOnceSeen) {
  // Stored before StartHub, because the start itself decides whether the intro runs. Initialize is
  // still expected once.
  dm->SetSeeIntroTutorial();
  StartHub(true, false);
  EXPECT_EQ(log.Count("TutorialManager::Initialize"), 1);
  // Matching by the start of the text covers any arguments, so no other tutorial step may start in
  // place of the intro.
  EXPECT_TRUE(log.StartingWith("TutorialManager::StartTutorial").empty());
}

TEST_F(StartSequenceTest, TheOldInstallRepairRunsAfterTheTutorialsAndBeforeNotifications) {
  // An install version of 30 brings in the two SetActiveStateForOldUsers calls, which are absent
  // from the full list of the first test.
  prefs->SetInt("InstallGameVersion", 30);
  StartHub(true, false);
  const int tutorial = log.IndexOf("TutorialManager::StartTutorial(0,-1)");
  const int album = log.IndexOf("AlbumController::SetActiveStateForOldUsers(0)");
  const int quickWin = log.IndexOf("QuickWinController::SetActiveStateForOldUsers(0)");
  const int notifications = log.IndexOf("NotificationManager::SetUpNotifications");
  // The three comparisons chain the order tutorial, album, quick win, notifications. Other calls
  // may lie between them.
  EXPECT_LT(tutorial, album);
  EXPECT_LT(album, quickWin);
  EXPECT_LT(quickWin, notifications);
}

TEST_F(StartSequenceTest, AStartWithoutFeaturesRunsThrough) {
  StartHub(false, false);
  // 3 s is past the 2 s delay, so the recording call is already the last entry when the list is
  // compared.
  RunFor(3.0);
  EXPECT_TRUE(hub->canRollAgain);
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{
                "View::ShowActiveShields(0)", "UiManager::SetCameraToNomrmalZoom",
                "InAppReviewPanel::CheckToOpen", "SessionRecording::SetUserId(device-1)"}));
}

TEST_F(StartSequenceTest, TheNewCityCascadeRunsInItsOrder) {
  StartHub(true, false);
  // Drops the calls of the start, so the list below holds the cascade alone.
  log.Clear();
  // The level must be set before the unlock, since the expected arguments follow from it: city 1
  // gives 2 for the new board and 3 for the new cities, while the start in the first test passes 1
  // to both.
  dm->SetCityLevel(1);
  // The three keys are filled in first; without that, their absence at the end would prove
  // nothing.
  prefs->SetInt("MegaHeistMulti", 5);
  prefs->SetInt("HeistBankDataIndex", 1);
  prefs->SetInt("ShutdownAndHeistForced", 2);

  hub->NewCityUnlocked();

  const std::vector<std::string> expected = {
      "BotManager::UpdateBot",
      "BuildingIconManager::SetData",
      "BuildingIconManager::CheckForAvailableBuild(2500)",
      "NextHeistController::CheckForMegaHeist",
      "NextHeistController::UpdateReward",
      "DailyRewardScript::PrepareDailyReward(1)",
      "BoardRushController::HanldeBoardRushOnNewCity",
      "TournamentSingleController::ActivateTournamentIfTriggered(1)",
      "MixedOfferController::MixedOfferCheckForActivation(1)",  // StartOfTown
      "InAppReviewPanel::CheckToOpen",
      "ShopManager::UpdateCurrentCity",
      "ShopSpecialOfferController::CheckFreeRewardReady",
      "SurveyController::FinishedCity",
      "FinishedCurrencySpecialOfferManager::CreateTimelessFinishedPackages",
      "TournamentLeaderboardController::ActivateTournamentIfTriggered",
      "TournamentPremiumController::CheckForTournament",
      "EventCalendarController::CheckPowerupActivation",
      "PiggyBankController::CheckForActivatingPiggyBank(0,2)",  // ReachCity, city + 1
      "ShieldToDiceController::Activate(1)",
      "FriendsController::CheckBotFriendTrigger(1,2)",  // ReachCity, city + 1
      "AddressableManager::CheckForNewBoard(2)",
      "AddressableManager::CheckForNewCities(3)",
      "AddressableManager::LoadMapIcons",
  };
  EXPECT_EQ(log.calls, expected);
  // The multiplier and the bank index are draws from a city's own tables. Left in place, they
  // would carry the old city's result into the new one.
  EXPECT_FALSE(prefs->HasKey("MegaHeistMulti"));
  EXPECT_FALSE(prefs->HasKey("HeistBankDataIndex"));
  EXPECT_FALSE(prefs->HasKey("ShutdownAndHeistForced"));
  EXPECT_TRUE(analyticsStartUp->frameRateDataGatherer.IsInBoardOfCity2);
}

TEST_F(StartSequenceTest, ACityMissingFromTheShopTableSkipsOnlyItsFreeReward) {
  StartHub(true, false);
  log.Clear();
  // City 7 has no row in the test's shop table, so the lookup for the free reward fails.
  dm->SetCityLevel(7);
  hub->NewCityUnlocked();
  EXPECT_EQ(log.Count("ShopSpecialOfferController::CheckFreeRewardReady"), 0);
  EXPECT_TRUE(LogContains("The shop configuration has no city 7"));
  // Loading the map icons is the last call of the cascade, so one such call shows that the missing
  // row did not cut the cascade short.
  EXPECT_EQ(log.Count("AddressableManager::LoadMapIcons"), 1);
}

TEST_F(StartSequenceTest, TheHubPublishesItselfWhileTheSceneLives) {
  StartHub(false, false);
  EXPECT_EQ(game::GameManager::instance(), hub);
  // A second hub made while the first one lives must not take over the published instance.
  auto* second = engine().CreateGameObject("Second")->AddComponent<game::GameManager>();
  EXPECT_EQ(game::GameManager::instance(), hub) << "a live hub is kept";
  engine().DestroyImmediate(&hub->gameObject());
  // The object is destroyed by now, so the fixture's pointer is cleared to keep it from dangling.
  hub = nullptr;
  // The instance becomes null although the second hub still exists: a hub that was turned down
  // earlier does not move up.
  EXPECT_EQ(game::GameManager::instance(), nullptr);
  engine().DestroyImmediate(&second->gameObject());
}

}  // namespace
}  // namespace hubtest

// The testers' panel in the whole game: its entry behind the settings menu's
// version label and the build's access code in a tester build, none in a
// release build (whose play the testers' switches never change), its limits,
// its immediate actions, and the restarts through the splash.

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/board/Board/DiceManager.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/Album/AlbumModel.h"
#include "game/events/Album/AlbumViewWelcome.h"
#include "game/rewards/TesterPanel/TestSplashScript.h"
#include "game/ui/DevTools/FPSDisplay.h"
#include "game/ui/DevTools/LogManager.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "game/ui/Tester/TestDicePanelScript.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using game::TestSplashScript;

class TesterPanelTest : public GameWorld {
 protected:
  void StartTesterBuild(std::function<void(platform::PlayerPrefs&)> saved = {}) {
    testerTools = testsupport::kTesterTools;
    StartGame(std::move(saved));
    RunFor(2);
  }
  bool Tappable(const std::string& name) {
    return engine::ui::FindTapTarget(*engine().ui(), name).has_value();
  }
  TestSplashScript* Panel() { return engine().FindObjectOfType<TestSplashScript>(true); }
  game::BasePanel* Prompt() {
    for (game::BasePanel* panel : engine().FindObjectsOfType<game::BasePanel>(true))
      if (panel->PanelId == "TesterCode") return panel;
    return nullptr;
  }
  game::SettingPanelScript* Settings() { return ui().settingPanelScript; }
  // Opens the settings menu and taps its version label `taps` times.
  void TapVersion(int taps) {
    // The menu answers once the board may roll; right after a restart that
    // can take a moment, so the button is tapped until the menu shows.
    for (int attempt = 0; attempt < 5 && !Settings()->IsShown(); ++attempt) {
      Script("0 tap MenuBtn\n");
      RunFor(1);
    }
    ASSERT_TRUE(Settings()->IsShown()) << "the menu opens";
    std::string lines;
    for (int i = 0; i < taps; ++i) lines += "0." + std::to_string(i + 1) + " tap versionTxt\n";
    Script(lines);
    RunFor(2);
  }
  // Seven taps on the version label and the access code: the panel opens.
  void Open() {
    TapVersion(TapsToEnter());
    Script("0 text TesterCodeInput 2468\n1 tap BtnTesterCodeOk\n");
    RunFor(3);
  }
  int TapsToEnter() {
    return data().Prefs().GetInt("TestMode", 0) == 1
               ? 1
               : game::SettingPanelScript::clickOnVersionNeeded;
  }
  // Back on the board after a restart through the splash.
  void BackOnTheBoard() {
    ASSERT_TRUE(RunUntil(
        [&] {
          const engine::Scene* scene = engine().scenes().GetActiveScene();
          return scene != nullptr && scene->name() != "Splash" && hub() != nullptr &&
                 hub()->canRollAgain;
        },
        60));
    RunFor(2);
  }
};

TEST_F(TesterPanelTest, ATesterBuildOpensThePanelOnlyWithTheCodeAndAReleaseBuildHasNoEntry) {
  StartTesterBuild([](platform::PlayerPrefs& p) { p.SetInt("TestMode", 1); });
  // A tester's one tap on the version label closes the menu and asks for the
  // code: "TestMode" alone opens nothing, and neither does a wrong code.
  TapVersion(1);
  EXPECT_FALSE(Settings()->IsShown());
  ASSERT_TRUE(Prompt()->IsShown());
  Script("0 text TesterCodeInput 1111\n1 tap BtnTesterCodeOk\n");
  RunFor(3);
  EXPECT_FALSE(Panel()->IsShown());
  Script("0 text TesterCodeInput 2468\n1 tap BtnTesterCodeOk\n");
  RunFor(3);
  ASSERT_TRUE(Panel()->IsShown());
  EXPECT_TRUE(Tappable("BtnTesterStartGame"));
  EXPECT_EQ(data().Prefs().GetInt("TestMode", 0), 1);
}

TEST_F(TesterPanelTest, AReleaseBuildHasNoTesterEntry) {
  testerTools.reset();
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("TestMode", 1); });
  RunFor(2);
  TapVersion(game::SettingPanelScript::clickOnVersionNeeded);
  EXPECT_TRUE(Settings()->IsShown()) << "seven taps on the version change nothing";
  EXPECT_EQ(Settings()->versionTxt->gameObject().GetComponent<engine::ui::Button>(), nullptr)
      << "the version label is no button";
  EXPECT_EQ(Panel(), nullptr);
  EXPECT_EQ(Prompt(), nullptr);
}

// The testers' switches as stored by a tester panel, in both builds: a tester
// build follows them, a release build plays as if none were stored.
class TesterSwitchesTest : public TesterPanelTest {
 public:
  void Check(bool tester) {
    if (!tester) testerTools.reset();
    StartGame([](platform::PlayerPrefs& p) {
      p.SetInt("TestMode", 1);
      p.SetInt("CustomDiceTest", 1);
      p.SetInt("InstantHeistAndShutdown", 1);
      p.SetInt("RailroadTileActive", 0);
      p.SetInt("TestCommunityChestProgress", 3);
      p.SetInt("LogActive", 1);
      p.SetInt("FpsCounterActive", 1);
    });
    RunFor(3);
    // A release build has no console, read-out or log file. (The splash
    // makes them in a tester build, which this start skips; the program's
    // tester-entries test shows them there.)
    if (!tester) {
      EXPECT_EQ(game::LogManager::Instance(), nullptr);
      EXPECT_EQ(engine().FindObjectOfType<game::FPSDisplay>(true), nullptr);
      EXPECT_FALSE(std::filesystem::exists(dataDir() / "Log.txt"));
    }
    for (const char* name :
         {"BtnGainXpTest", "BtnLoseXpTest", "BtnTestDice", "testHeistBtn", "testShutdownBtn"})
      EXPECT_EQ(Tappable(name), tester) << name;
    EXPECT_EQ(engine().FindObjectOfType<game::TestDicePanelScript>(true) != nullptr, tester);
    EXPECT_EQ(data().TesterSwitch("RailroadTileActive", 1), tester ? 0 : 1);
    EXPECT_EQ(data().TesterSwitch("TestCommunityChestProgress", -1), tester ? 3 : -1);
    // Preset faces: the tester dice keep them, a release build throws.
    dice().SetRollNumber1(50);
    dice().SetRollNumber2(50);
    Script("0 tap BtnRollDice\n");
    RunFor(1);
    if (tester) {
      EXPECT_EQ(dice().GetRollNumber1(), 50);
      EXPECT_EQ(dice().GetRollNumber2(), 50);
    } else {
      EXPECT_GE(dice().GetRollNumber1(), 1);
      EXPECT_LE(dice().GetRollNumber1(), 6);
      EXPECT_GE(dice().GetRollNumber2(), 1);
      EXPECT_LE(dice().GetRollNumber2(), 6);
    }
  }
};

TEST_F(TesterSwitchesTest, ATesterBuildFollowsThem) {
  Check(true);
}

TEST_F(TesterSwitchesTest, AReleaseBuildIgnoresThem) {
  Check(false);
}

TEST_F(TesterPanelTest, TheLimitsHoldAndStartGameStoresThemAndRestartsFromTheSplash) {
  StartTesterBuild();
  Open();
  TestSplashScript* panel = Panel();
  ASSERT_TRUE(panel->IsShown());
  // The panel's defaults for keys never stored: console and read-out on.
  EXPECT_TRUE(panel->logActive);
  EXPECT_TRUE(panel->fpsCounterActive);
  EXPECT_FALSE(panel->analyticsActive);
  struct Case {
    const char* field;
    const char* typed;
    const char* kept;
  };
  for (const Case& c :
       {Case{"TesterAlbumPackInput", "0", "1"}, Case{"TesterAlbumPackInput", "25", "10"},
        Case{"TesterAlbumPackInput", "abc", "1"}}) {
    Script(std::string("0 text ") + c.field + " " + c.typed + "\n");
    RunFor(1);
    EXPECT_EQ(panel->albumPackCountInput->text(), c.kept) << c.typed;
  }
  Script(
      "0 tap TesterChestProgress\n"
      "1 text TesterChestProgressInput 12\n");
  RunFor(2);
  EXPECT_EQ(panel->communityChestProgressNumber, 9);
  EXPECT_TRUE(panel->communityChestProgressActive);
  Script(
      "0 text TesterMoneyInput 99999999999\n"
      "1 text TesterDiceInput -5\n"
      "2 tap BtnTesterStartGame\n");
  RunFor(4);
  EXPECT_EQ(data().GetTotalMoney(), TestSplashScript::maxMoneyAmount);
  EXPECT_EQ(data().GetTotalDice(), 0);
  EXPECT_EQ(data().Prefs().GetInt("LogActive", 0), 1);
  EXPECT_EQ(data().Prefs().GetInt("FpsCounterActive", 0), 1);
  EXPECT_EQ(data().Prefs().GetInt("GAEventsActive", 1), 0);
  EXPECT_EQ(data().GetTestCommunityChestProgress(), 9);
  ASSERT_NE(engine().scenes().GetActiveScene(), nullptr);
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "Splash");
}

TEST_F(TesterPanelTest, LettersSwitchTheChestProgressOffAndUnchangedXpGrantsNothing) {
  StartTesterBuild([](platform::PlayerPrefs& p) {
    p.SetInt("TestCommunityChestProgress", 4);
    p.SetInt("SeeDailyRewards", 1);
  });
  Open();
  TestSplashScript* panel = Panel();
  EXPECT_TRUE(panel->communityChestProgressActive);
  EXPECT_EQ(panel->communityChestProgressNumber, 4);
  Script("0 text TesterChestProgressInput ab\n");
  RunFor(1);
  EXPECT_FALSE(panel->communityChestProgressActive);
  EXPECT_EQ(panel->communityChestProgressNumber, -1);
  // The XP shown is the stored XP: starting grants no level-up again and
  // keeps the daily reward's keys.
  const int xp = data().GetXP();
  Script("0 tap BtnTesterStartGame\n");
  RunFor(2);
  EXPECT_EQ(data().GetXP(), xp);
  EXPECT_TRUE(data().Prefs().HasKey("SeeDailyRewards"));
  EXPECT_EQ(data().GetTestCommunityChestProgress(), -1);
}

TEST_F(TesterPanelTest, ClearDataAsksFirstAndBotFriendsStopWhenEveryRivalIsOne) {
  StartTesterBuild([](platform::PlayerPrefs& p) { p.SetString("TotalMoney", "123456"); });
  Open();
  TestSplashScript* panel = Panel();
  const std::size_t rivals = data().rivalsDataSO->rivalInfos.size();
  for (std::size_t i = 0; i < rivals + 3; ++i) panel->AddFriend();
  EXPECT_EQ(data().FriendJson->BotFriends.size(), rivals);

  Script("0 tap BtnTesterClearData\n");
  RunFor(1);
  EXPECT_EQ(data().GetTotalMoney(), 123456u) << "nothing is wiped before the answer";
  Script("0 tap BtnTesterClearDataNo\n");
  RunFor(1);
  EXPECT_EQ(data().GetTotalMoney(), 123456u);
  Script("0 tap BtnTesterClearData\n1 tap BtnTesterClearDataYes\n");
  RunFor(3);
  EXPECT_FALSE(data().Prefs().HasKey("TestMode"));
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "Splash");
}

TEST_F(TesterPanelTest, SkipTutorialsAndTheAlbumActionsActAtOnce) {
  StartTesterBuild([](platform::PlayerPrefs& p) { p.SetInt("MaxReachedXp", 5000); });
  auto& album = *dynamic_cast<game::AlbumController*>(hub()->albumController);
  auto& rewards = *testsupport::AsRewardPanel(ui().rewardManager());
  // Collects whatever the reward panel (and the album's welcome) offers.
  auto collectAll = [&] {
    return RunUntil(
        [&] {
          if (album._viewWelcome->IsShown() && !album._viewWelcome->IsClosing())
            Script("0 tap BtnOk\n");
          if (testsupport::PanelShown(rewards) && !testsupport::ShowPlaying(rewards) &&
              !testsupport::ClaimPlaying(rewards)) {
            if (testsupport::CollectInteractable(rewards))
              Script("0 tap collectBtn\n");
            else if (testsupport::SkipPawnButton(rewards)->interactable())
              testsupport::TapSkipPawn(rewards);
          }
          return !testsupport::RewardsShowing(rewards) && !testsupport::PanelShown(rewards) &&
                 testsupport::PendingSets(rewards) == 0 && hub()->canRollAgain &&
                 !album._viewWelcome->IsShown();
        },
        120);
  };
  ASSERT_TRUE(collectAll());
  ASSERT_EQ(album.CurrentAlbumState(), game::IAlbumController::AlbumState::Active);
  Open();
  TestSplashScript* panel = Panel();
  ASSERT_TRUE(panel->IsShown());
  EXPECT_FALSE(data().GetSeeHeistTutorial());
  Script("0 tap BtnTesterSkipTutorial\n");
  RunFor(1);
  EXPECT_TRUE(data().GetSeeHeistTutorial());
  EXPECT_TRUE(data().GetSeeShieldTutorial());
  EXPECT_EQ(panel->skipTutorialText->text(), "Skipped");

  // Three golden packs through the reward panel, which the panel makes way for.
  game::AlbumModel& model = *album.model();
  const int before = model.PlayerAllCardsCount();
  Script("0 text TesterAlbumPackInput 3\n1 tap BtnTesterOpenAlbumPack\n");
  RunFor(2);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(testsupport::PanelShown(rewards) || testsupport::RewardsShowing(rewards));
  ASSERT_TRUE(collectAll());
  EXPECT_GT(model.PlayerAllCardsCount(), before);

  // The second set finished, then the whole album.
  Open();
  Script("0 text TesterAlbumSetInput 2\n1 tap BtnTesterFinishSet\n");
  RunFor(2);
  EXPECT_FALSE(panel->IsShown());
  ASSERT_TRUE(collectAll());
  for (const auto& card : model.GetDataCardsInSet(1))
    EXPECT_FALSE(model.IsNewCard(card.setIndex, card.cardIndex)) << card.cardIndex;
  // A finished album pays its rewards and the next album begins.
  const int albumIndex = model.CurrentAlbumIndex();
  const int finished = model.AlbumFinishCount();
  Open();
  Script("0 tap BtnTesterFinishAlbum\n");
  RunFor(2);
  ASSERT_TRUE(collectAll());
  EXPECT_TRUE(model.CurrentAlbumIndex() != albumIndex || model.AlbumFinishCount() > finished)
      << "every card was collected and the album finished";
}

TEST_F(TesterPanelTest, AFastGameRestartsDoubledAndLeavingTesterModeUndoesEverySwitch) {
  StartTesterBuild();
  Open();
  ASSERT_TRUE(Panel()->IsShown());
  Script(
      "0 tap TesterFastGame\n"
      "0.5 tap TesterCustomDice\n"
      "1 tap TesterInstantRaids\n"
      "1.5 tap BtnTesterStartGame\n");
  RunFor(3);
  EXPECT_EQ(engine().clock().timeScale(), 2);
  BackOnTheBoard();
  EXPECT_EQ(engine().clock().timeScale(), 2);
  EXPECT_TRUE(Tappable("testShutdownBtn"));
  EXPECT_EQ(data().Prefs().GetInt("CustomDiceTest", 0), 1);

  // A tester's one tap on the version label; the panel shows the fast game.
  Open();
  ASSERT_TRUE(Panel()->IsShown());
  EXPECT_TRUE(Panel()->fastGame);
  Script("0 tap BtnTesterRestart\n");
  RunFor(2);
  EXPECT_EQ(engine().clock().timeScale(), 1);
  EXPECT_FALSE(data().Prefs().HasKey("TestMode"));
  struct Stored {
    const char* key;
    int value;
  };
  for (const Stored& k :
       {Stored{"GAEventsActive", 1}, Stored{"CustomDiceTest", 0}, Stored{"LogActive", 0},
        Stored{"RailroadTileActive", 1}, Stored{"InstantHeistAndShutdown", 0},
        Stored{"FpsCounterActive", 0}, Stored{"TestCommunityChestProgress", -1}})
    EXPECT_EQ(data().Prefs().GetInt(k.key, 99), k.value) << k.key;
  BackOnTheBoard();
  EXPECT_FALSE(Tappable("testShutdownBtn"));
  // Out of tester mode the version label counts seven taps again.
  TapVersion(1);
  EXPECT_FALSE(Prompt()->IsShown());
}

}  // namespace
}  // namespace gametest

// The testers' panel in the whole game: its entry behind the build's access
// code in a tester build and none in a release build, its limits, and the
// restart through the splash.

#include "engine/ui/InputField.h"
#include "engine/ui/TapTarget.h"
#include "game/core/Data/FriendJsonData.h"
#include "game/core/config/RivalsDataSO.h"
#include "game/rewards/TesterPanel/TestSplashScript.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::TestSplashScript;

class TesterPanelTest : public GameWorld {
 protected:
  void StartTesterBuild(std::function<void(platform::PlayerPrefs&)> saved = {}) {
    testerTools = game::TesterToolsSettings{"13243", "2468"};
    StartGame(std::move(saved));
    RunFor(2);
  }
  bool Tappable(const std::string& name) {
    return engine::ui::FindTapTarget(*engine().ui(), name).has_value();
  }
  TestSplashScript* Panel() { return engine().FindObjectOfType<TestSplashScript>(true); }
  void Open() {
    Script("0 tap BtnTesterPanel\n1 text TesterCodeInput 2468\n2 tap BtnTesterCodeOk\n");
    RunFor(4);
  }
};

TEST_F(TesterPanelTest, ATesterBuildOpensThePanelOnlyWithTheCodeAndAReleaseBuildHasNoEntry) {
  StartTesterBuild([](platform::PlayerPrefs& p) { p.SetInt("TestMode", 1); });
  ASSERT_TRUE(Tappable("BtnTesterPanel"));
  // "TestMode" alone opens nothing, and neither does a wrong code.
  Script("0 tap BtnTesterPanel\n1 text TesterCodeInput 1111\n2 tap BtnTesterCodeOk\n");
  RunFor(4);
  EXPECT_FALSE(Panel()->IsShown());
  Script("0 text TesterCodeInput 2468\n1 tap BtnTesterCodeOk\n");
  RunFor(3);
  ASSERT_TRUE(Panel()->IsShown());
  EXPECT_TRUE(Tappable("BtnTesterStartGame"));
  EXPECT_EQ(data().Prefs().GetInt("TestMode", 0), 1);
}

TEST_F(TesterPanelTest, AReleaseBuildHasNoTesterEntry) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("TestMode", 1); });
  RunFor(2);
  EXPECT_FALSE(Tappable("BtnTesterPanel"));
  EXPECT_EQ(Panel(), nullptr);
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

}  // namespace
}  // namespace gametest

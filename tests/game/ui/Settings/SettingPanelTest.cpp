// The settings menu in the running game: the menu button opens it (refused on
// the board while a roll may not start), every item leads to its panel, the
// sound switch is kept, the version is written for the right-to-left label
// and the map visits an earlier city in the build view.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/city/BuildScene/BuildManager.h"
#include "game/city/Map/CityOnMapPanelScript.h"
#include "game/city/Map/MapPanelScript.h"
#include "game/core/Features/FeatureRef.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Panels/PanelManager.h"
#include "game/ui/ServicePanels/ConnectSupport.h"
#include "game/ui/ServicePanels/CreatorsPanel.h"
#include "game/ui/Settings/DeviceIdentifierScript.h"
#include "game/ui/Settings/SettingPanelScript.h"
#include "platform/device/DeviceInfo.h"
#include "platform/store/AppStore.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::SettingMenuItemType;

class SettingPanelTest : public GameWorld {
 protected:
  game::SettingPanelScript& settings() { return *ui().settingPanelScript; }
  std::vector<std::string> OpenPanels() {
    std::vector<std::string> ids;
    if (auto* queue = dynamic_cast<game::PanelManager*>(hub()->panelManager.get()))
      for (auto* panel : queue->ActivePanelList) ids.push_back(panel->PanelId);
    return ids;
  }
  bool IsOpen(const std::string& id) {
    const auto ids = OpenPanels();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  void OpenMenu() {
    Script("0.1 tap MenuBtn\n");
    ASSERT_TRUE(RunUntil([&] { return settings().IsShown(); }, 5));
  }
  // Taps an item of the open menu; the menu may close (another panel opens).
  void TapItem(const std::string& name) {
    OpenMenu();
    Script("0.1 tap " + name + "\n");
    RunFor(1.5);
  }
  // Closes whatever is open, back to the board.
  void CloseAll() {
    for (int i = 0; i < 6 && !OpenPanels().empty(); ++i) {
      PressKey("Escape");
      if (auto* queue = dynamic_cast<game::PanelManager*>(hub()->panelManager.get()))
        for (auto* panel : std::vector(queue->ActivePanelList)) panel->ClosePanel();
      RunFor(1);
    }
  }
};

TEST(SettingVersion, TheVersionIsWrittenPartByPartInReverseForTheRightToLeftLabel) {
  const std::pair<const char*, const char*> cases[] = {
      {"1.2.3", "3.2.1"}, {"10.0.7", "7.0.10"}, {"5", "5"}, {"1.2.", ".2.1"}, {"", ""}};
  for (const auto& [version, shown] : cases)
    EXPECT_EQ(game::SettingPanelScript::VersionText(version), shown) << version;
}

TEST_F(SettingPanelTest, TheMenuButtonOpensTheMenuOnlyWhileARollMayStart) {
  StartGame();
  RunFor(2);
  hub()->canRollAgain = false;
  Script("0.1 tap MenuBtn\n");
  RunFor(1);
  EXPECT_FALSE(settings().IsShown()) << "the dice are moving: nothing opens";
  hub()->canRollAgain = true;
  OpenMenu();
  EXPECT_EQ(settings().versionTxt->text(),
            game::SettingPanelScript::VersionText(process_->services().device->AppVersion()));
  EXPECT_EQ(settings().userXpTxt->text(), std::to_string(data().GetXP()));
  // Before the third city the survey is not offered; sign-up stands in its row.
  EXPECT_FALSE(settings().Item(SettingMenuItemType::Survey)->ItemObject->activeSelf());
  EXPECT_TRUE(settings().Item(SettingMenuItemType::SignUp)->ItemObject->activeSelf());
}

TEST_F(SettingPanelTest, EveryItemLeadsToItsPanel) {
  StartGame();
  RunFor(2);
  const std::pair<const char*, const char*> items[] = {
      {"SettingShopBtn", "Shop"},
      {"SettingShelfBtn", "PawnShelf"},
      {"SettingDailyRewardBtn", "DailyRewardPanel"},
      {"SettingMapBtn", "Map"},
      {"SettingReportBtn", "AttackReports"},
      {"SettingCreatorsBtn", "Creators"},
      {"SettingVoucherBtn", "Voucher"},
      {"SettingSignUpBtn", "SignUp"},
      {"SettingProfileBtn", "Profile"},
  };
  for (const auto& [button, panel] : items) {
    TapItem(button);
    EXPECT_TRUE(IsOpen(panel)) << button << " opens " << panel;
    CloseAll();
  }
  // The support item opens the partner's chat through the system at once.
  const std::size_t opened = process_->appStore().OpenedUrls().size();
  TapItem("SettingSupportBtn");
  ASSERT_EQ(process_->appStore().OpenedUrls().size(), opened + 1);
  EXPECT_EQ(process_->appStore().OpenedUrls().back(), ui().connectSupport->SelvaneUrl);
  CloseAll();
  // The net-worth item leads to the level-up view (no roll-gate check there).
  TapItem("SettingNetworthBtn");
  EXPECT_TRUE(RunUntil([&] { return scenes().ActiveScene() == game::SceneType::LevelUp; }, 10));
}

TEST_F(SettingPanelTest, TheSoundSwitchIsSavedAndReadAtTheNextStart) {
  StartGame();
  RunFor(2);
  const engine::Color unmuted = settings().unmuteIcon;
  EXPECT_EQ(settings().Item(SettingMenuItemType::Sound)->ItemIcon->color, unmuted);
  TapItem("SettingSoundBtn");
  EXPECT_TRUE(settings().isMute);
  EXPECT_EQ(data().GetGameSoundIsMute(), 1);
  EXPECT_EQ(settings().Item(SettingMenuItemType::Sound)->ItemIcon->color, settings().muteIcon);
  Script("0.1 tap SettingSoundBtn\n");
  RunFor(1);
  EXPECT_EQ(data().GetGameSoundIsMute(), 0);
}

TEST_F(SettingPanelTest, AMenuDotShowsWhileAnyItemHasOne) {
  StartGame();
  RunFor(2);
  auto* dot = ui().topMenu->MenuNotif;
  settings().NotifItemActivation(SettingMenuItemType::Shop, true);
  settings().NotifItemActivation(SettingMenuItemType::Survey, true);
  EXPECT_TRUE(dot->activeSelf());
  settings().NotifItemActivation(SettingMenuItemType::Shop, false);
  EXPECT_TRUE(dot->activeSelf()) << "the survey's dot is still on";
  settings().NotifItemActivation(SettingMenuItemType::Survey, false);
  EXPECT_FALSE(dot->activeSelf());
}

TEST_F(SettingPanelTest, TheMapOfTheMenuOffersTheVisitOfAnEarlierCity) {
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("CityLevel", 1); });
  RunFor(2);
  TapItem("SettingMapBtn");
  ASSERT_TRUE(IsOpen("Map"));
  // Only the finished first city offers its visit.
  auto& map = *dynamic_cast<game::MapPanelScript*>(ui().mapPanelScript());
  EXPECT_TRUE(map.cityOnMapList[0]->VisitBtn->gameObject().activeSelf());
  EXPECT_FALSE(map.cityOnMapList[1]->VisitBtn->gameObject().activeSelf());
  // The visit shows the first city's build view, and its way back leads to
  // the board.
  // The list opens at its top (the cities to come); the first city is at its
  // bottom, out of sight until the list is scrolled there.
  auto onScreen = [&] {
    auto at = engine::ui::FindTapTarget(*engine().ui(), "VisitBtn");
    return at && at->y > 0 && at->y < 1920;
  };
  EXPECT_FALSE(onScreen());
  map.scrollRect->SetNormalizedPosition({0, 0});
  RunFor(0.5);
  ASSERT_TRUE(onScreen());
  Script("0.1 tap VisitBtn\n");
  ASSERT_TRUE(RunUntil([&] { return hub()->buildManager().Get() != nullptr; }, 15))
      << "the visit reaches the build view";
  ASSERT_TRUE(RunUntil([&] { return scenes().ActiveScene() == game::SceneType::Build; }, 15));
  auto build = [&] { return dynamic_cast<game::BuildManager*>(hub()->buildManager().Get()); };
  ASSERT_NE(build(), nullptr);
  EXPECT_TRUE(build()->visitingMode);
  EXPECT_EQ(build()->ShownCity(), 0);
  RunFor(3);
  Script("0.1 tap backToBoardButton\n");
  ASSERT_TRUE(RunUntil([&] { return scenes().ActiveScene() == game::SceneType::Board; }, 15));
}

// A tester build's hidden entry: the seventh tap on the version label opens
// the access-code prompt, counting taps across openings of the menu; the
// prompt refuses a code that differs in letter case. A release build's label
// takes no taps.
TEST_F(SettingPanelTest, TheVersionTapsCountAcrossReopeningsUpToTheTesterCodePrompt) {
  testerTools = game::TesterToolsSettings{"13243", "Ab12"};
  StartGame();
  RunFor(2);
  auto tapVersion = [&](int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += "0." + std::to_string(i + 1) + " tap versionTxt\n";
    Script(lines);
    RunFor(1.5);
  };
  OpenMenu();
  RunFor(0.5);
  // The tester build shows the device's identifier under the version.
  auto* id = engine().FindObjectOfType<game::DeviceIdentifierScript>(true);
  ASSERT_NE(id, nullptr);
  ASSERT_NE(id->txtDeviceId, nullptr);
  EXPECT_EQ(id->txtDeviceId->text(), process_->services().device->DeviceUniqueIdentifier());
  EXPECT_FALSE(id->txtDeviceId->text().empty());
  tapVersion(6);
  EXPECT_FALSE(IsOpen("TesterCode"));
  EXPECT_EQ(settings().versionClickCount, 6);
  CloseAll();
  OpenMenu();
  tapVersion(1);
  EXPECT_TRUE(IsOpen("TesterCode")) << "the count survives the reopening";
  EXPECT_FALSE(settings().IsShown());
  EXPECT_EQ(settings().versionClickCount, 0);
  Script("0.1 text TesterCodeInput aB12\n0.5 tap BtnTesterCodeOk\n");
  RunFor(1.5);
  EXPECT_FALSE(IsOpen("Tester")) << "the code is case-sensitive";
  Script("0.1 text TesterCodeInput Ab12\n0.5 tap BtnTesterCodeOk\n");
  RunFor(1.5);
  EXPECT_TRUE(IsOpen("Tester"));
}

TEST_F(SettingPanelTest, AReleaseBuildsVersionLabelIsNoEntry) {
  testerTools.reset();
  StartGame([](platform::PlayerPrefs& p) { p.SetInt("TestMode", 1); });
  RunFor(2);
  OpenMenu();
  for (int i = 0; i < 8; ++i) settings().ClickOnVersion();
  RunFor(1);
  EXPECT_TRUE(settings().IsShown());
  EXPECT_EQ(settings().versionClickCount, 0);
  EXPECT_EQ(settings().versionTxt->gameObject().GetComponent<engine::ui::Button>(), nullptr);
  EXPECT_EQ(engine().FindObjectOfType<game::DeviceIdentifierScript>(true), nullptr)
      << "no device identifier on screen";
}

TEST_F(SettingPanelTest, TheCreditsRunTopToBottomInTenSecondsThenStartAgain) {
  StartGame();
  RunFor(2);
  game::CreatorsPanel& credits = *ui().creatorPanel;
  TapItem("SettingCreatorsBtn");
  ASSERT_TRUE(credits.IsShown());
  // From the top again, timed from here.
  credits.StartScrollAnimation();
  RunFor(5);
  EXPECT_NEAR(credits.scrollRect->verticalNormalizedPosition(), 0.5f, 0.03f);
  RunFor(4.9);
  EXPECT_LT(credits.scrollRect->verticalNormalizedPosition(), 0.03f);
  RunFor(0.2);
  EXPECT_GT(credits.scrollRect->verticalNormalizedPosition(), 0.95f) << "back at the top";
  credits.ClosePanel();
  RunFor(1);
  const float stopped = credits.scrollRect->verticalNormalizedPosition();
  RunFor(1);
  EXPECT_EQ(credits.scrollRect->verticalNormalizedPosition(), stopped) << "closing stops it";
}

}  // namespace
}  // namespace gametest

// The program's boot on the shipped assets, and on a configuration file that
// is broken: the game must not start on half a configuration, and must say
// which file and where.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "game/board/Board/BoardManager.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Features/Ui/IUiNoticePanel.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/Panels/PanelManager.h"
#include "platform/content/ContentCatalog.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/store/AppStore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TutorialsSeen.h"

namespace {

namespace fs = std::filesystem;

// Boots the whole program inside the test engine. The process is held by the fixture so that a
// test can end it and start another one on the same data folder.
class GameBootTest : public testsupport::EngineFixture {
 protected:
  void TearDown() override {
    // The process was started on the engine, so it has to go before the fixture takes the engine
    // down.
    process.reset();
    EngineFixture::TearDown();
  }

  // Starts the process and, when it started, its first scene.
  void Boot(const fs::path& assets, std::function<bool(const std::string&)> openUrl = {},
            std::string appVersion = game::kAppVersion) {
    game::BootOptions boot;
    boot.dataDir = dataDir().string();
    boot.assetDir = assets.string();
    boot.openUrl = std::move(openUrl);
    boot.appVersion = std::move(appVersion);
    // Done before the start, so the process already finds the tutorials marked when it reads the
    // folder.
    testsupport::MarkTutorialsSeen(dataDir());
    process = game::GameProcess::Start(engine(), boot);
    // RegisterGameScenes returns the name of the first scene. If the start failed, no scene is
    // loaded, yet the engine still runs, so a test can check that nothing came up.
    if (process) engine().scenes().LoadScene(game::RegisterGameScenes(engine(), *process));
    RunFor(2);
  }

  std::unique_ptr<game::GameProcess> process;
};

TEST_F(GameBootTest, TheFirstStartStoresTheInstallVersionSoFeaturesOpenAndNoRepairRuns) {
  using Feature = game::DataManager::FeatureUnlockVersion;
  const int version = *game::GameVersionNumber(game::kAppVersion);
  // Guards the test itself: the repair concerns versions up to this one, so with a lower version
  // the check of the missing key would prove nothing.
  ASSERT_GT(version, game::GameManager::kLastVersionWithOldLevelUps);
  Boot(testsupport::AssetDir());
  ASSERT_NE(process, nullptr);
  game::DataManager& data = process->dataManager();
  EXPECT_EQ(data.GetInstallGameVersion(), version);
  EXPECT_EQ(data.GetCurrentGameVersion(), version);
  EXPECT_TRUE(data.CanUseFeature(Feature::Tournament));
  EXPECT_TRUE(data.CanUseFeature(Feature::Album));
  // The key is the trace that the repair leaves, so its absence shows that the repair did not run.
  EXPECT_FALSE(data.Prefs().HasKey(game::GameManager::kResetLevelUpKey))
      << "the repair of old installs ran on a fresh install";

  // A later build: the current version follows it, the install version stays.
  process.reset();
  RestartEngine();
  // Only the last number counts: if the version were 41, this would be "1.0.45" and the current
  // version 45.
  Boot(testsupport::AssetDir(), {}, "1.0." + std::to_string(version + 4));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(process->dataManager().GetCurrentGameVersion(), version + 4);
  EXPECT_EQ(process->dataManager().GetInstallGameVersion(), version);
}

// Leading zeros are plain decimal, so "007" is 7, and a text without a dot is read as a whole.
TEST(GameVersionNumber, IsTheNumberAfterTheLastDot) {
  EXPECT_EQ(game::GameVersionNumber("1.0.41"), 41);
  EXPECT_EQ(game::GameVersionNumber("2.3.007"), 7);
  EXPECT_EQ(game::GameVersionNumber("41"), 41);
  // The number must fill the rest of the text: nothing after the dot, letters behind the digits
  // and a sign are all refused. 99999999999 is refused because it does not fit in 32 bits.
  for (const char* bad : {"", "1.0.", "1.0.x", "1.0.4a", "1.0.-3", "1.0.99999999999"})
    EXPECT_EQ(game::GameVersionNumber(bad), std::nullopt) << bad;
}

TEST_F(GameBootTest, TheShippedAssetsStartTheGameplayScene) {
  Boot(testsupport::AssetDir());
  ASSERT_NE(process, nullptr);
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_NE(game::GameManager::instance(), nullptr);
  // The global access and the process have to give the same store, or the scene would work on a
  // different player state.
  EXPECT_EQ(game::DataManager::Instance(), &process->dataManager());
  EXPECT_FALSE(LogContains("Configuration not loaded"));
}

TEST_F(GameBootTest, TheGameplaySceneHasTheUiShellWiredIntoTheHub) {
  Boot(testsupport::AssetDir());
  game::GameManager* hub = game::GameManager::instance();
  ASSERT_NE(hub, nullptr);
  // The hub holds the panel manager through a more general type, so the cast checks that the real
  // one was wired in.
  EXPECT_NE(dynamic_cast<game::PanelManager*>(hub->panelManager.get()), nullptr);
  EXPECT_NE(hub->panelLoadManager, nullptr);
  EXPECT_NE(hub->timerManager, nullptr);
  EXPECT_NE(hub->waitingPanel, nullptr);
  game::NoticeManager* notice = game::IUiNoticePanel::Current().noticeManager();
  ASSERT_NE(notice, nullptr);
  notice->SetNoticeInfo("لطفا دسترسی خود به اینترنت را بررسی کنید", game::NoticeManager::kOkCaption,
                        nullptr, nullptr, game::NoticeButtonColor::Green);
  // The notice was shown without going through the hub, so this proves that the hub counts it as
  // an open panel.
  EXPECT_TRUE(hub->IsAnyPanelOpen());
}

TEST_F(GameBootTest, TheGalleryPickerAndTheStorePagesAreServedForTheProcess) {
  std::vector<std::string> opened;
  // Stands in for the browser and records each address, so that the test opens nothing on the
  // machine.
  Boot(testsupport::AssetDir(), [&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  ASSERT_NE(process, nullptr);
  platform::AppStore* store = &process->appStore();
  platform::GalleryPicker* gallery = &process->gallery();

  EXPECT_TRUE(store->OpenMyketDetails("ir.example.game"));
  // The id becomes part of an address, so one with spaces or shell characters is refused before
  // the opener is called.
  EXPECT_FALSE(store->OpenMyketDetails("ir.example.game; rm -rf ~"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://myket.ir/app/ir.example.game"})
      << "only the valid package id reaches the browser";

  // What the window hands over when a picture is dropped on it.
  std::optional<platform::PickedImage> picked;
  gallery->Pick([&](std::optional<platform::PickedImage> image) { picked = std::move(image); });
  // A text file is refused without ending the pick, so the player can still drop a picture
  // afterwards.
  EXPECT_FALSE(gallery->OnFileDropped(testsupport::AssetDir() / "fonts" / "OFL.txt"));
  EXPECT_TRUE(gallery->Waiting()) << "a file that is no picture leaves the pick waiting";
  EXPECT_TRUE(gallery->OnFileDropped(fs::path(GAME_SOURCE_DIR) /
                                     "tests/engine/render/golden/nine_slice.png"));
  // Checked straight after the drop, so the callback has to run inside OnFileDropped and not in a
  // later frame.
  ASSERT_TRUE(picked.has_value());
  EXPECT_GT(picked->image.width, 0);
}

TEST_F(GameBootTest, TheProcessServicesComeBeforeTheFirstSceneAndOutliveEveryScene) {
  game::BootOptions boot;
  boot.dataDir = dataDir().string();
  boot.assetDir = testsupport::AssetDir().string();
  testsupport::MarkTutorialsSeen(dataDir());
  // Started by hand instead of through Boot, because Boot loads the first scene at once and leaves
  // no moment to look at the services before it.
  process = game::GameProcess::Start(engine(), boot);
  ASSERT_NE(process, nullptr);
  // Before any scene: the store, the configuration and the network are there.
  EXPECT_EQ(game::DataManager::Instance(), &process->dataManager());
  ASSERT_NE(process->services().assets, nullptr);
  EXPECT_NE(process->services().http, nullptr);
  EXPECT_NE(process->services().content, nullptr);

  const std::string first = game::RegisterGameScenes(engine(), *process);
  engine().scenes().LoadScene(first);
  RunFor(1);
  EXPECT_NE(game::GameManager::instance(), nullptr);
  // Set while the gameplay scene is running and read again after it is gone, so the value has to
  // live in the store and not in the scene.
  process->dataManager().SetTotalMoney(1234);

  // Loading another scene ends the gameplay scene and its hub with it.
  engine().scenes().LoadScene("Blank");
  RunFor(1);
  EXPECT_EQ(game::GameManager::instance(), nullptr) << "the hub lives with its scene";
  EXPECT_EQ(game::DataManager::Instance(), &process->dataManager()) << "the store outlives it";
  EXPECT_EQ(process->dataManager().GetTotalMoney(), 1234u);

  engine().scenes().LoadScene(first);
  RunFor(1);
  EXPECT_NE(game::GameManager::instance(), nullptr) << "a second gameplay scene starts";
}

TEST_F(GameBootTest, ABrokenConfigurationFileStopsTheGameWithItsNameAndPath) {
  testsupport::TempDir assets("broken-assets");
  // The test damages a copy, so the shipped assets stay intact for the other tests.
  fs::copy(testsupport::AssetDir(), assets.path(), fs::copy_options::recursive);
  std::ofstream(assets.path() / "config" / "gameMultiplierDataSO.json", std::ios::trunc)
      << R"({"multiplierState": [{"minTotalDice": "many", "multiplier": 1}]})";
  Boot(assets.path());
  EXPECT_EQ(process, nullptr) << "the process started on a broken configuration";
  EXPECT_EQ(game::GameManager::instance(), nullptr) << "the hub started on a broken configuration";
  EXPECT_TRUE(LogContains("Configuration not loaded"));
  EXPECT_TRUE(LogContains("gameMultiplierDataSO.json"));
  // The message names the exact member: the first entry of the list, where the text "many" stands
  // in place of a number.
  EXPECT_TRUE(LogContains("multiplierState[0].minTotalDice"));
}

TEST_F(GameBootTest, ABrokenShippedBoardBundleStillStartsOnTheBuiltInBoard) {
  testsupport::TempDir assets("broken-board-assets");
  fs::copy(testsupport::AssetDir(), assets.path(), fs::copy_options::recursive);
  // 39 tiles, catalogued as it is: the bundle passes its checksum and fails as a board.
  const fs::path content = assets.path() / "content";
  nlohmann::json board =
      nlohmann::json::parse(std::ifstream(content / "boards" / "Board_Default.json"));
  // The indices run from 0 to 39, so this removes the last of the 40 tiles and leaves 39.
  board["tiles"].erase(39);
  std::ofstream(content / "boards" / "Board_Default.json", std::ios::trunc) << board.dump(2);
  // The changed file no longer matches the old catalog. Scanning again records it as it is now;
  // otherwise the bundle would be turned away by its checksum and the check of the board itself
  // would never be reached.
  auto catalog = platform::content::ContentCatalog::Scan(
      content, *platform::content::ContentCatalog::Load(content / "catalog.json"));
  ASSERT_TRUE(catalog);
  std::ofstream(content / "catalog.json", std::ios::trunc) << catalog->ToJson();

  Boot(assets.path());
  ASSERT_NE(process, nullptr);
  EXPECT_FALSE(engine().quitRequested());
  game::GameManager* hub = game::GameManager::instance();
  ASSERT_NE(hub, nullptr);
  auto* boardManager = dynamic_cast<game::BoardManager*>(hub->boardManager);
  ASSERT_NE(boardManager, nullptr);
  // 40 and not 39 tiles shows that the built-in board is in use and not the damaged bundle.
  EXPECT_EQ(boardManager->tiles.size(), 40u) << "the game started without its tiles";
  EXPECT_TRUE(LogContains("$.tiles: holds 39 tiles"));
  EXPECT_TRUE(LogContains("the shipped board built into the game is used"));
}

}  // namespace

// The program's boot on the shipped assets, and on a configuration file that
// is broken: the game must not start on half a configuration, and must say
// which file and where.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/SceneManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class GameBootTest : public testsupport::EngineFixture {
 protected:
  void Boot(const fs::path& assets) {
    game::BootOptions boot;
    boot.dataDir = dataDir().string();
    boot.assetDir = assets.string();
    engine().scenes().LoadScene(game::RegisterGameScenes(engine(), boot));
    RunFor(2);
  }
};

TEST_F(GameBootTest, TheShippedAssetsStartTheGameplayScene) {
  Boot(testsupport::AssetDir());
  EXPECT_FALSE(engine().quitRequested());
  EXPECT_NE(game::GameManager::instance(), nullptr);
  EXPECT_FALSE(LogContains("Configuration not loaded"));
}

TEST_F(GameBootTest, ABrokenConfigurationFileStopsTheGameWithItsNameAndPath) {
  testsupport::TempDir assets("broken-assets");
  fs::copy(testsupport::AssetDir(), assets.path(), fs::copy_options::recursive);
  std::ofstream(assets.path() / "config" / "gameMultiplierDataSO.json", std::ios::trunc)
      << R"({"multiplierState": [{"minTotalDice": "many", "multiplier": 1}]})";
  Boot(assets.path());
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(game::GameManager::instance(), nullptr) << "the hub started on a broken configuration";
  EXPECT_TRUE(LogContains("Configuration not loaded"));
  EXPECT_TRUE(LogContains("gameMultiplierDataSO.json"));
  EXPECT_TRUE(LogContains("multiplierState[0].minTotalDice"));
}

}  // namespace

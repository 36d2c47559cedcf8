// The configuration registry of the state store, wired from the shipped
// configuration: every field reaches the asset of its own name; a broken file
// stops the load before anything is handed to the store.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/ConfigAssets.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/game/core/data/DataManagerTestSupport.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class DataManagerRegistryTest : public testing::PlayerStateFixture {};

TEST_F(DataManagerRegistryTest, EveryRegistryFieldReachesTheShippedAssetOfItsName) {
  auto loaded = config::LoadConfigAssets(configtest::ShippedConfigDir());
  ASSERT_TRUE(loaded) << loaded.error().ToString();
  // The test keeps its own reference to the assets, so the addresses compared below stay valid.
  auto assets = std::make_shared<const config::ConfigAssets>(std::move(loaded).value());
  DataManager* manager = CreateManager();
  manager->SetConfigAssets(assets);
  // Counts the entries of the registry list as the macro expands. Adding or removing a registry
  // field means changing the expected 42 too.
  int fields = 0;
// Comparing addresses proves that each field points into these very assets and not at a copy. The
// name check then catches an asset loaded from another field's file. The null check is an ASSERT
// because the name is read through the pointer.
#define CHECK_FIELD(type, field)                       \
  ++fields;                                            \
  ASSERT_NE(manager->field, nullptr) << #field;        \
  EXPECT_EQ(manager->field, &assets->field) << #field; \
  EXPECT_EQ(manager->field->name, #field);
  GAME_DATA_MANAGER_REGISTRY(CHECK_FIELD)
#undef CHECK_FIELD
  EXPECT_EQ(fields, 42);
  // With no test city order set and no high-roller event running, the choosing getters return the
  // normal assets.
  EXPECT_EQ(manager->GetArtDataSO(), manager->artDataSO);
  EXPECT_EQ(manager->GetMultiplierDataSO(), manager->gameMultiplierDataSO);
}

TEST_F(DataManagerRegistryTest, ABrokenFileFailsTheLoadWithItsFileAndPath) {
  testsupport::TempDir copy("registry-config");
  fs::copy(configtest::ShippedConfigDir(), copy.path(), fs::copy_options::recursive);
  // Text stands where a number belongs. The edit is made in a temporary copy, so the shipped
  // configuration stays intact for other tests.
  std::ofstream(copy.path() / "gameMultiplierDataSO.json", std::ios::trunc)
      << R"({"multiplierState": [{"minTotalDice": "many", "maxMultiplier": 1}]})";
  auto loaded = config::LoadConfigAssets(copy.path());
  ASSERT_FALSE(loaded);
  EXPECT_NE(loaded.error().file.find("gameMultiplierDataSO"), std::string::npos);
  EXPECT_NE(loaded.error().path.find("minTotalDice"), std::string::npos)
      << loaded.error().ToString();
}

}  // namespace
}  // namespace game

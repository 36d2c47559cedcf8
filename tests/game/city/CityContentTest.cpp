// The city models shipped as content, read into the cities' art slots, and
// the landmark table's limits.

#include <gtest/gtest.h>

#include <fstream>

#include "game/city/BuildScene/CityModelData.h"
#include "game/core/config/ConfigValidation.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentSystem.h"
#include "platform/net/HttpClient.h"
#include "tests/game/config/ShippedConfig.h"
#include "tests/support/EngineFixture.h"

namespace citytest {
namespace {

namespace fs = std::filesystem;

// Checks city models from the raw text up to the art slots, and then the landmark table's level
// limits. The parser is tried alone first. The two content tests then copy content into the
// fixture's data folder, scan it, write the catalogue beside it and start a content system on that
// folder, after which the slots are filled and read back through CityModelOf. Each test changes
// only its own copies of the files and tables.
TEST(CityModelTest, ABundleThatIsNotACityModelIsRefusedWithThePathOfItsFault) {
  struct Case {
    const char* text;
    const char* path;
  };
  const Case cases[] = {
      {"[]", "$"},
      {R"({"name":"A","sky":"#000000","ground":"#000000"})", "$.landmarks"},
      {R"({"name":"A","sky":"blue","ground":"#000000","landmarks":[]})", "$.sky"},
      {R"({"name":"A","sky":"#000000","ground":"#000000","landmarks":[{"name":"L","x":2000,"y":1,"width":100,"body":"#FFFFFF","roof":"#FFFFFF"}]})",
       "$.landmarks[0].x"},
      {"not json", "$"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(game::ParseCityModel(c.text, &error)) << c.text;
    // The error begins with the path of the fault, followed by a colon, so the text before the
    // first colon is compared. An x of 2000, for example, must be reported at $.landmarks[0].x,
    // which names the element as well as the field.
    EXPECT_EQ(error.substr(0, error.find(':')), c.path) << c.text;
  }
  std::string error;
  // The accepted model has the same shape as the refused ones, which shows that those fail for
  // their one fault and not for their form.
  auto model = game::ParseCityModel(
      R"({"name":"A","sky":"#102030","ground":"#000000","landmarks":[{"name":"L","x":100,"y":700,"width":150,"body":"#FFFFFF","roof":"#FF0000"}]})",
      &error);
  ASSERT_TRUE(model) << error;
  // Each pair of hex digits is one channel: 10, 20 and 30 give 16, 32 and 48. Alpha is not in the
  // text and comes out as 255.
  EXPECT_EQ(model->sky, (engine::Color{16, 32, 48, 255}));
  EXPECT_EQ(model->landmarks.at(0).name, "L");
}

class CityContentTest : public testsupport::EngineFixture {};

TEST_F(CityContentTest, EveryCityOnTheDeviceFillsItsSlotAndABrokenBundleLeavesItEmpty) {
  // The shipped and the served content in one folder, with one city's bundle
  // broken after cataloguing.
  const fs::path content = dataDir() / "content";
  fs::copy(testsupport::AssetDir() / "content", content, fs::copy_options::recursive);
  // Overwriting is needed because both trees may hold the same file, and a plain copy would throw
  // on it. The served file wins.
  fs::copy(fs::path(GAME_SOURCE_DIR) / "tools" / "backend" / "content", content,
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // This is valid JSON without a ground or landmarks, so it can be refused only as a city model,
  // not as unreadable text.
  std::ofstream(content / "cities" / "City_Shiraz.json", std::ios::trunc)
      << R"({"name":"Shiraz","sky":"#000000"})";
  auto catalog = platform::content::ContentCatalog::Scan(content, {});
  ASSERT_TRUE(catalog);
  // The content system is started on this folder below, so the catalogue has to be on disk before
  // that.
  std::ofstream(content / "catalog.json", std::ios::trunc) << catalog->ToJson();

  platform::net::HttpClient http;
  platform::content::ContentSystem::Options options;
  options.shippedFolder = content;
  options.cacheFolder = dataDir() / "cache";
  platform::content::ContentSystem system(options, http);
  system.Start();
  // A copy, so filling the slots leaves the shipped table as it was for the comparison below.
  game::config::ArtDataSO art = configtest::ShippedAssets().artDataSO;
  game::FillCityArtSlots(art, system);
  for (const auto& city : art.cityArtDatas) {
    SCOPED_TRACE(city.cityName);
    const auto model = game::CityModelOf(city.cityPrefab);
    if (city.cityName == "Shiraz") {
      EXPECT_FALSE(city.cityPrefab.has_value()) << "a broken model counts as not loaded";
      continue;
    }
    ASSERT_NE(model, nullptr);
    // The city's index is its distance from the first element. This needs the loop to go by
    // reference, and both tables to list the cities in the same order.
    const auto& landmarks =
        configtest::ShippedAssets()
            .buildingsDataSO.citiesBuildingData[std::size_t(&city - &art.cityArtDatas[0])]
            .buildings;
    ASSERT_EQ(model->landmarks.size(), landmarks.size()) << "one figure per landmark";
    // Names are compared position by position, so a model with the right figures in another order
    // also fails. The size check above keeps the index in range.
    for (std::size_t i = 0; i < landmarks.size(); ++i)
      EXPECT_EQ(model->landmarks[i].name, landmarks[i].buildingName);
    // Every city but the first has a board of its own.
    EXPECT_EQ(city.cityBoardEnvironment.has_value(), city.cityName != "Tehran");
  }
  EXPECT_TRUE(LogContains("City_Shiraz"));
}

TEST_F(CityContentTest, TheFirstCityKeepsItsModelWhenItsBundleIsBroken) {
  // Its bundle broken after cataloguing, and the second city's missing.
  const fs::path content = dataDir() / "content";
  fs::copy(testsupport::AssetDir() / "content", content, fs::copy_options::recursive);
  auto catalog = platform::content::ContentCatalog::Scan(content, {});
  ASSERT_TRUE(catalog);
  std::ofstream(content / "catalog.json", std::ios::trunc) << catalog->ToJson();
  // Both bundles are spoiled after the scan, so the catalogue still lists them and the fault
  // appears only when they are loaded.
  std::ofstream(content / "cities" / "City_Tehran.json", std::ios::trunc) << "{";
  fs::remove(content / "cities" / "City_Isfahan.json");

  platform::net::HttpClient http;
  platform::content::ContentSystem::Options options;
  options.shippedFolder = content;
  options.cacheFolder = dataDir() / "cache";
  platform::content::ContentSystem system(options, http);
  system.Start();
  game::config::ArtDataSO art = configtest::ShippedAssets().artDataSO;
  game::FillCityArtSlots(art, system);
  const auto first = game::CityModelOf(art.cityArtDatas[0].cityPrefab);
  ASSERT_NE(first, nullptr) << "the model built into the program";
  EXPECT_EQ(first->name, "Tehran");
  EXPECT_EQ(first->landmarks.size(), 5u);
  EXPECT_FALSE(art.cityArtDatas[1].cityPrefab.has_value()) << "only the first city is built in";
  EXPECT_TRUE(LogContains("the first city's model is the one built in"));
}

TEST(CityTableTest, ALandmarkHasOneToSixLevels) {
  // The two counts just outside the allowed range, one on each side.
  for (std::size_t levels : {std::size_t(0), std::size_t(7)}) {
    game::config::ConfigAssets assets = configtest::ShippedAssets();
    auto& building = assets.buildingsDataSO.citiesBuildingData[2].buildings[1];
    // The costs and both art tables get the same number of entries. Otherwise the validator could
    // report lists of unequal length and the level limit would go untested.
    building.upgradeCost.assign(levels, 100);
    building.repairCost.assign(levels, 50);
    for (auto* art : {&assets.artDataSO, &assets.artDataSOTest})
      art->cityArtDatas[2].buildingDatas[1].buildingIcon.assign(levels, "icon");
    const auto error = game::config::ValidateConfigAssets(assets, "config");
    ASSERT_TRUE(error) << levels << " levels";
    // The path must lead to the very landmark changed above, the second one of the third city.
    EXPECT_EQ(error->path, "$.citiesBuildingData[2].buildings[1].upgradeCost");
  }
}

}  // namespace
}  // namespace citytest

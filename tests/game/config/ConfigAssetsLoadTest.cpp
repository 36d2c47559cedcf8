// The shipped configuration: every file loads strictly, nothing is missing
// or left over, and the per-city tables agree on the number of cities.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/core/config/ConfigAssets.h"
#include "tests/game/config/ShippedConfig.h"

namespace {

using game::config::ConfigAssets;
using game::config::LoadConfigAssets;
using game::config::VisitConfigAssets;

// Loads the shipped configuration folder and holds it against the asset registry and against
// itself. VisitConfigAssets supplies the registry's field names, which must match both the names
// inside the assets and the files in the folder. The last two tests read the loaded assets and
// take citiesMapSO as the yardstick: it gives the number of cities, their order and their keys,
// and the other per-city tables have to follow it.
TEST(ShippedConfig, EveryAssetLoadsWithoutWarnings) {
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  auto result = LoadConfigAssets(configtest::ShippedConfigDir());
  // Removed before the ASSERT below, which leaves the test at once on failure and would keep the
  // sink attached for the tests after it.
  engine::Log::RemoveSink(ring);

  ASSERT_TRUE(result.ok()) << result.error().ToString();
  EXPECT_FALSE(ring->Contains("unknown field")) << "an asset carries a member no reader knows";
  VisitConfigAssets(result.value(), [](std::string_view field, const auto& asset) {
    EXPECT_EQ(asset.name, field) << "an asset is named after its file";
  });
}

TEST(ShippedConfig, FolderHoldsExactlyTheRegisteredFiles) {
  std::set<std::string> expected;
  // Default-built and never loaded: the visit is used for its field names alone.
  ConfigAssets assets;
  VisitConfigAssets(assets, [&](std::string_view field, const auto&) {
    expected.insert(std::string(field) + ".json");
  });
  // Guards the registry itself. An asset dropped from both the registry and the folder would leave
  // the two sets below equal, but the count would fall to 48.
  EXPECT_EQ(expected.size(), 49u) << "42 registry assets and the 7 tile tables";
  // Read by the game-analytics service's remote configuration, not the registry.
  expected.insert("RemoteConfig.json");

  std::set<std::string> present;
  for (const auto& entry : std::filesystem::directory_iterator(configtest::ShippedConfigDir()))
    if (entry.path().extension() == ".json") present.insert(entry.path().filename().string());
  // Comparing whole sets catches both directions, a registered asset without a file and a stray
  // file without an asset.
  EXPECT_EQ(present, expected);
}

TEST(ShippedConfig, PerCityTablesHaveOneEntryPerCity) {
  const ConfigAssets& a = configtest::ShippedAssets();
  const std::size_t cities = a.citiesMapSO.cityMapDatas.size();
  EXPECT_GE(cities, 10u);
  // The names label the failures. dailyRewardDataSO appears twice because each of its two tables
  // has a row per city.
  const std::pair<const char*, std::size_t> tables[] = {
      {"heistDataSO", a.heistDataSO.cityHeistData.size()},
      {"megaHeistDataSO", a.megaHeistDataSO.cityMegaHeistData.size()},
      {"buildingsDataSO", a.buildingsDataSO.citiesBuildingData.size()},
      {"shutdownDataSO", a.shutdownDataSO.cityShutdownDatas.size()},
      {"botData", a.botData.cityBotDatas.size()},
      {"rentData", a.rentData.cityRentDatas.size()},
      {"artDataSO", a.artDataSO.cityArtDatas.size()},
      {"artDataSOTest", a.artDataSOTest.cityArtDatas.size()},
      {"dailyRewardDataSO regular", a.dailyRewardDataSO.DailyRewardData.size()},
      {"dailyRewardDataSO first week", a.dailyRewardDataSO.DailyRewardsFirstWeekData.size()},
      {"shopDataSO", a.shopDataSO.cityShopDatas.size()},
      {"boardRushDataSO", a.boardRushDataSO.CitiesData.size()},
      {"doubleRollDiceDataSO", a.doubleRollDiceDataSO.DoubleRollData.size()},
      {"colorTileDataSO", a.colorTileDataSO.cityColorTileDatas.size()},
      {"utilityTileDataSO", a.utilityTileDataSO.cityUtilityTileDatas.size()},
      {"goTileDataSO", a.goTileDataSO.cityGoTileDatas.size()},
      {"taxTileDataSO", a.taxTileDataSO.cityTaxTileDatas.size()},
      {"railroadTileDataSO", a.railroadTileDataSO.cityRailroadTileDatas.size()},
      {"jailTileDataSO", a.jailTileDataSO.cityJailTileDatas.size()},
      {"chanceTileDataSO", a.chanceTileDataSO.cityChanceTileDatas.size()},
  };
  // EXPECT keeps going, so one run names every table with the wrong length.
  for (const auto& [table, size] : tables) EXPECT_EQ(size, cities) << table;
}

TEST(ShippedConfig, CityLabelsMatchTheCityMap) {
  // The labels are for designers, but a row that names another city is a
  // row in the wrong place.
  const ConfigAssets& a = configtest::ShippedAssets();
  const auto& map = a.citiesMapSO.cityMapDatas;
  std::set<std::string> names;
  // Indexes the other tables with the city map's count, so it relies on the equal lengths checked
  // in PerCityTablesHaveOneEntryPerCity.
  for (std::size_t c = 0; c < map.size(); ++c) {
    const std::string& name = map[c].cityName;
    // insert reports false in `second` when the name is already there, which is how a repeated key
    // shows up.
    EXPECT_TRUE(names.insert(name).second) << "duplicate city key " << name;
    EXPECT_EQ(a.artDataSO.cityArtDatas[c].cityName, name);
    EXPECT_FALSE(a.artDataSO.cityArtDatas[c].cityPersianName.empty());
    EXPECT_EQ(a.heistDataSO.cityHeistData[c].cityName, name);
    EXPECT_EQ(a.buildingsDataSO.citiesBuildingData[c].cityName, name);
    EXPECT_EQ(a.shopDataSO.cityShopDatas[c].cityName, name);
    EXPECT_EQ(a.rentData.cityRentDatas[c].cityName, name);
    EXPECT_EQ(a.chanceTileDataSO.cityChanceTileDatas[c].cityName, name);
    // The lookup by name must lead back to the same row; with a repeated key, two rows could not
    // both pass.
    EXPECT_EQ(a.citiesMapSO.CityIndex(name), static_cast<int>(c));
  }
  EXPECT_EQ(map.front().cityName, "Tehran") << "the intro's progression event names City/Tehran";
  EXPECT_EQ(a.artDataSO.cityArtDatas.front().cityPersianName, "تهران");

  // The test art plays the same cities in another order.
  std::multiset<std::string> normal, test;
  // Multisets keep repeats: A, A, B and A, B, B differ here but would be equal as plain sets.
  for (const auto& city : a.artDataSO.cityArtDatas) normal.insert(city.cityName);
  for (const auto& city : a.artDataSOTest.cityArtDatas) test.insert(city.cityName);
  EXPECT_EQ(normal, test);
}

}  // namespace

// The shutdown's draws on their own: the rival city's landmark levels, the
// walk down to a city whose model is loaded, and how many landmarks the
// scenarios damage.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "engine/core/Random.h"
#include "game/city/BuildScene/CityModelData.h"
#include "game/city/Shutdown/ShutdownManager.h"
#include "game/core/config/ArtDataSO.h"
#include "game/core/config/ShutdownDataSO.h"

namespace shutdowntest {
namespace {

using game::ShutdownManager;

TEST(ShutdownDrawTest, LevelTotalsStayWithinOneAndOneShortOfAllAtTheTop) {
  struct Case {
    int maxLevel;
    int lowest, highest;  // the bounds of the five levels' total
  };
  for (const Case& c : {Case{1, 1, 4}, Case{2, 1, 9}, Case{5, 1, 24}, Case{6, 1, 29}}) {
    SCOPED_TRACE("m = " + std::to_string(c.maxLevel));
    int seenLowest = 1000, seenHighest = 0;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
      engine::Random random(seed);
      const auto levels = ShutdownManager::GenerateBuildingLevels(random, 5, c.maxLevel, 1);
      ASSERT_EQ(levels.size(), 5u);
      for (int level : levels) {
        EXPECT_GE(level, 0);
        EXPECT_LE(level, c.maxLevel);
      }
      const int total = std::accumulate(levels.begin(), levels.end(), 0);
      EXPECT_GE(total, c.lowest);
      EXPECT_LE(total, c.highest);
      seenLowest = std::min(seenLowest, total);
      seenHighest = std::max(seenHighest, total);
    }
    // The draw is uniform over the range: both ends come up in 400 draws for
    // the small tables, and the range is spread for the large ones.
    EXPECT_LE(seenLowest, c.lowest + 2);
    EXPECT_GE(seenHighest, c.highest - 2);
  }
  engine::Random random(3);
  EXPECT_EQ(ShutdownManager::GenerateBuildingLevels(random, 5, 0, 1), std::vector<int>(5, 0))
      << "landmarks without levels stay unbuilt";
}

game::config::ArtDataSO ArtWithModels(std::vector<bool> loaded) {
  game::config::ArtDataSO art;
  for (bool has : loaded) {
    game::config::ArtDataSO::CityArtData city;
    if (has)
      city.cityPrefab = std::shared_ptr<const game::CityModelData>(
          std::make_shared<game::CityModelData>(game::CityModelData::Fallback("c", 5)));
    art.cityArtDatas.push_back(std::move(city));
  }
  return art;
}

TEST(ShutdownDrawTest, TheRivalCityWalksDownToACityWhoseModelIsLoaded) {
  struct Case {
    const char* what;
    std::vector<bool> loaded;
    int drawn, playerCity, expected;
  };
  const Case cases[] = {
      {"loaded as drawn", {true, true, true}, 2, 1, 2},
      {"walked down past unloaded cities", {true, false, false}, 2, 1, 0},
      {"the next one down", {true, true, false, false}, 3, 2, 1},
      {"above the last: the last", {true, true, true}, 7, 2, 2},
      {"below c - 1: c - 1", {true, true, true, true}, -3, 3, 2},
      {"none loaded: city 0", {false, false, false}, 2, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(
        ShutdownManager::GetAvailableCityIndex(ArtWithModels(c.loaded), c.drawn, c.playerCity),
        c.expected);
  }
}

TEST(ShutdownDrawTest, ScenariosDamageByTheirRunningChanceAndNeverMoreThanAreBuilt) {
  game::config::ShutdownDataSO data;
  data.LandmarkScenarios = {
      {2, {{0.5f, 0}, {0.3f, 1}, {0.1f, 2}}},  // chances add up to 0.9
      {3, {{0.4f, 5}, {0.6f, 1}}},             // asks for more than are built
  };
  struct Case {
    const char* what;
    int built;
    float v;
    int expected;
  };
  const Case cases[] = {
      {"first scenario at its edge", 2, 0.5f, 0},
      {"second", 2, 0.51f, 1},
      {"third", 2, 0.9f, 2},
      {"past the chances: none", 2, 0.95f, 0},
      {"capped at the built count", 3, 0.2f, 3},
      {"within the count", 3, 0.7f, 1},
      {"no scenario for the count", 4, 0.1f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ShutdownManager::DamagedLandmarkCount(data, c.built, c.v), c.expected);
  }
}

}  // namespace
}  // namespace shutdowntest

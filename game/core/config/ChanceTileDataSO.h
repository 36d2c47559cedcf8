#pragma once
// The weighted chance cards of every city. Within a city the weights add up to 1 and no two income
// (or dice) entries share an amount.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct ChanceTileDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "ChanceTileDataSO";

  struct ChanceIncomeData {
    int32_t incomeAmount = 0;  // cash before the multiplier
    float chance = 0;          // weight
  };

  struct ChanceDiceData {
    int32_t diceAmount = 0;  // dice before the multiplier
    float chance = 0;        // weight
  };

  struct CityChanceTileData {
    std::string cityName;                             // label for designers
    std::vector<ChanceIncomeData> chanceIncomeDatas;  // at least one
    std::vector<ChanceDiceData> chanceDiceDatas;      // may be empty
    float railroadChance = 0;                         // weight of the railroad card
  };

  std::vector<CityChanceTileData>
      cityChanceTileDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, ChanceTileDataSO& v);

}  // namespace game::config

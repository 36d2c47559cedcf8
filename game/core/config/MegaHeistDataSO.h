#pragma once
// Mega-heist multipliers: per city, the gold multipliers and their weights.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct MegaHeistDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "MegaHeistDataSO";

  struct MegaMultiplierData {
    int32_t goldMulti = 0;           // what gold multiplies the diamond amount by
    float goldChancePercentage = 0;  // relative weight
  };

  struct CityMegaHeistData {
    std::string cityName;  // label for designers
    std::vector<MegaMultiplierData> megaMultiplierDatas;
  };

  std::vector<CityMegaHeistData>
      cityMegaHeistData;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, MegaHeistDataSO& v);

}  // namespace game::config

#pragma once
// Cash per pip of the thrown sum on a utility tile, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct UtilityTileDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "UtilityTileDataSO";

  struct CityUtilityTileData {
    std::string cityName;        // label for designers
    int32_t diceMultiplier = 0;  // cash per pip of the thrown sum
  };

  std::vector<CityUtilityTileData>
      cityUtilityTileDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, UtilityTileDataSO& v);

}  // namespace game::config

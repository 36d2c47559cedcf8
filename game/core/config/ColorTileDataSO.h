#pragma once
// Cash per landing on a colour tile, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct ColorTileDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "ColorTileDataSO";

  struct CityColorTileData {
    std::string cityName;  // label for designers
    int32_t reward = 0;    // cash per landing before the multiplier
  };

  std::vector<CityColorTileData>
      cityColorTileDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, ColorTileDataSO& v);

}  // namespace game::config

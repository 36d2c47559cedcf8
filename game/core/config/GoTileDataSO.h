#pragma once
// The start tile's salary, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct GoTileDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "GoTileDataSO";

  struct CityGoTileData {
    std::string cityName;  // label for designers
    int32_t reward = 0;    // salary before the multiplier
  };

  std::vector<CityGoTileData> cityGoTileDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, GoTileDataSO& v);

}  // namespace game::config

#pragma once
// Chance that a railroad tile starts a shutdown rather than a heist, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct RailroadTileDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "RailroadTileDataSO";

  struct CityRailroadTileData {
    std::string cityName;      // label for designers
    float shutDownChance = 0;  // in [0, 1]
  };

  std::vector<CityRailroadTileData>
      cityRailroadTileDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, RailroadTileDataSO& v);

}  // namespace game::config

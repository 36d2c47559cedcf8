#pragma once
// The jail's fine and dice factor, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct JailTileDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "JailTileDataSO";

  struct CityJailTileData {
    std::string cityName;   // label for designers
    int32_t Penalty = 0;    // cash fine when the jail is lost
    int32_t diceMulti = 0;  // dice per pip when the jail is won
  };

  std::vector<CityJailTileData> cityJailTileDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, JailTileDataSO& v);

}  // namespace game::config

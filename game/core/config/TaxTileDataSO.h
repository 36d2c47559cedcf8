#pragma once
// Cash taken by a tax tile, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct TaxTileDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "TaxTileDataSO";

  struct CityTaxTileData {
    std::string cityName;  // label for designers
    int32_t penalty = 0;   // cash taken
  };

  std::vector<CityTaxTileData> cityTaxTileDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, TaxTileDataSO& v);

}  // namespace game::config

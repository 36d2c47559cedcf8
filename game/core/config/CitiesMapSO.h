#pragma once
// The cities in progression order (index = city level): the key name of each city and what reaching
// it pays.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct CitiesMapSO : ScriptableObject {
  static constexpr const char* kTypeName = "CitiesMapSO";

  struct CityMapData {
    std::string cityName;      // key of per-city preferences and analytics names
    RewardList unlockRewards;  // paid on reaching the city
  };

  std::vector<CityMapData> cityMapDatas;

  // Index of the entry named `cityName`, or -1.
  int CityIndex(std::string_view cityName) const;
};

void ReadFields(ObjectReader& r, CitiesMapSO& v);

}  // namespace game::config

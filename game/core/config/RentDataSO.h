#pragma once
// Base rent of a colour tile for each house level, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct RentDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "RentDataSO";

  struct CityRentData {
    std::string cityName;             // label for designers
    std::vector<int32_t> rentReward;  // indexed by house level 0..5
  };

  std::vector<CityRentData> cityRentDatas;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, RentDataSO& v);

}  // namespace game::config

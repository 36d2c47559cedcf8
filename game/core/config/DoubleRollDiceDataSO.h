#pragma once
// Cash paid for a double, per city.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct DoubleRollDiceDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "DoubleRollDiceDataSO";

  struct DoubleRollCityData {
    std::string CityName;    // label for the editor
    int32_t CashReward = 0;  // cash for a double before the multiplier
  };

  std::vector<DoubleRollCityData> DoubleRollData;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, DoubleRollDiceDataSO& v);

}  // namespace game::config

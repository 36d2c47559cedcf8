#pragma once
// Heist amounts: the loot multipliers of the four kinds and, per city, the bank tiers with their
// base cash and weights.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct HeistDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "HeistDataSO";

  // One bank tier.
  struct BankHeist {
    int32_t BaseHeistAmount = 0;      // base cash of this tier
    float HeistChancePercentage = 0;  // relative weight of the tier
  };

  struct CityHeistData {
    std::string cityName;  // label for designers
    std::vector<HeistDataSO::BankHeist> BankHeist;
  };

  float silverMultiplier = 0;
  float cashMultiplier = 0;
  float diamondMultiplier = 0;
  float goldMultiplier = 0;
  std::vector<CityHeistData> cityHeistData;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, HeistDataSO& v);

}  // namespace game::config

#pragma once
// Shutdown rewards and shield chance per city, and how many landmarks a rival city shows damaged.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct ShutdownDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "ShutdownDataSO";

  struct CityShutdownData {
    std::string cityName;               // label for designers
    int32_t shutdownReward = 0;         // cash for an unblocked attack
    int32_t blockedShutdownReward = 0;  // cash for a blocked attack
    float shieldChance = 0;             // chance in [0, 1] that an attack is blocked
  };

  struct Scenario {
    float chance = 0;
    int32_t damagedLandmarkCount = 0;  // at most the scenario's TotalLandmarkCount
  };

  struct LandmarkScenario {
    int32_t TotalLandmarkCount = 0;  // built landmarks the scenario applies to
    std::vector<Scenario> scenarios;
  };

  std::vector<CityShutdownData> cityShutdownDatas;  // one entry per city, indexed by the city level
  std::vector<LandmarkScenario> LandmarkScenarios;
};

void ReadFields(ObjectReader& r, ShutdownDataSO& v);

}  // namespace game::config

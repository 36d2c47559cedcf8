#pragma once
// The landmarks of every city with their upgrade and repair costs.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct BuildingsDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "BuildingsDataSO";

  // One landmark. The length of upgradeCost is its top level.
  struct BuildingData {
    std::string buildingName;          // part of the landmark's preference keys
    std::vector<int32_t> upgradeCost;  // entry L raises level L to L + 1
    std::vector<int32_t> repairCost;   // entry max(L - 1, 0) repairs a damaged landmark at level L
  };

  struct CityBuildingsData {
    std::string cityName;                 // label for designers
    std::vector<BuildingData> buildings;  // in building-index order
  };

  std::vector<CityBuildingsData>
      citiesBuildingData;  // one entry per city, indexed by the city level
};

void ReadFields(ObjectReader& r, BuildingsDataSO& v);

}  // namespace game::config

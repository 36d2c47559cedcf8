/*
 * Reads the building prices, nested as cities, then buildings, then the upgrade and repair costs
 * of each building.
 */
#include "game/core/config/BuildingsDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

// Declared ahead of the definitions, so that these can stand in any order.
void ReadFields(ObjectReader& r, BuildingsDataSO::BuildingData& v);
void ReadFields(ObjectReader& r, BuildingsDataSO::CityBuildingsData& v);

void ReadFields(ObjectReader& r, BuildingsDataSO::BuildingData& v) {
  r.Field("buildingName", v.buildingName);
  r.Field("upgradeCost", v.upgradeCost);
  r.Field("repairCost", v.repairCost);
}

void ReadFields(ObjectReader& r, BuildingsDataSO::CityBuildingsData& v) {
  r.Field("cityName", v.cityName);
  r.Field("buildings", v.buildings);
}

void ReadFields(ObjectReader& r, BuildingsDataSO& v) {
  r.Field("citiesBuildingData", v.citiesBuildingData);
}

}  // namespace game::config

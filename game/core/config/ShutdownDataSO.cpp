/*
 * Reads two independent tables: rewards and block chance per city, and damage scenarios grouped by
 * landmark count. A group's scenarios are read through its own array, so groups may differ in
 * length.
 */
#include "game/core/config/ShutdownDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, ShutdownDataSO::CityShutdownData& v);
void ReadFields(ObjectReader& r, ShutdownDataSO::Scenario& v);
void ReadFields(ObjectReader& r, ShutdownDataSO::LandmarkScenario& v);

void ReadFields(ObjectReader& r, ShutdownDataSO::CityShutdownData& v) {
  r.Field("cityName", v.cityName);
  r.Field("shutdownReward", v.shutdownReward);
  r.Field("blockedShutdownReward", v.blockedShutdownReward);
  r.Field("shieldChance", v.shieldChance);
}

void ReadFields(ObjectReader& r, ShutdownDataSO::Scenario& v) {
  r.Field("chance", v.chance);
  r.Field("damagedLandmarkCount", v.damagedLandmarkCount);
}

void ReadFields(ObjectReader& r, ShutdownDataSO::LandmarkScenario& v) {
  // Keys are matched with case: "totalLandmarkCount" would leave this field reported as missing,
  // and the rest of the asset unread.
  r.Field("TotalLandmarkCount", v.TotalLandmarkCount);
  r.Field("scenarios", v.scenarios);
}

void ReadFields(ObjectReader& r, ShutdownDataSO& v) {
  r.Field("cityShutdownDatas", v.cityShutdownDatas);
  r.Field("LandmarkScenarios", v.LandmarkScenarios);
}

}  // namespace game::config

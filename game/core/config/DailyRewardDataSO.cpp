/*
 * Maps the daily reward tables from configuration fields to members, one ReadFields overload per
 * structure, from the whole asset down to a single day or milestone. The key strings must match
 * the names used in the file.
 */
#include "game/core/config/DailyRewardDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, DailyRewardDataSO::DaysData& v);
void ReadFields(ObjectReader& r, DailyRewardDataSO::SideProgressData& v);
void ReadFields(ObjectReader& r, DailyRewardDataSO::CityDailyRewardData& v);

void ReadFields(ObjectReader& r, DailyRewardDataSO::DaysData& v) {
  r.Field("DayName", v.DayName);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, DailyRewardDataSO::SideProgressData& v) {
  r.Field("requiredPoints", v.requiredPoints);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, DailyRewardDataSO::CityDailyRewardData& v) {
  r.Field("cityName", v.cityName);
  r.Field("DaysData", v.DaysData);
  r.Field("SideProgressData", v.SideProgressData);
}

void ReadFields(ObjectReader& r, DailyRewardDataSO& v) {
  r.Field("DailyRewardData", v.DailyRewardData);
  // The first-week table has the same element type as the regular one, so a field added to
  // CityDailyRewardData applies to both.
  r.Field("DailyRewardsFirstWeekData", v.DailyRewardsFirstWeekData);
}

}  // namespace game::config

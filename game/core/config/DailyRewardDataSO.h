#pragma once
// The daily reward streak: per city the seven days' rewards and the monthly milestones, for the
// first week and for later weeks.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct DailyRewardDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "DailyRewardDataSO";

  struct DaysData {
    std::string DayName;  // not displayed
    RewardList rewards;
  };

  // A monthly milestone: one cash and one dice reward.
  struct SideProgressData {
    int32_t requiredPoints = 0;
    RewardList rewards;
  };

  struct CityDailyRewardData {
    std::string cityName;                                               // label for designers
    std::vector<DailyRewardDataSO::DaysData> DaysData;                  // one per streak day
    std::vector<DailyRewardDataSO::SideProgressData> SideProgressData;  // ascending points
  };

  std::vector<CityDailyRewardData>
      DailyRewardData;  // regular table, one entry per city, indexed by the city level
  std::vector<CityDailyRewardData> DailyRewardsFirstWeekData;  // table of the first streak
};

void ReadFields(ObjectReader& r, DailyRewardDataSO& v);

}  // namespace game::config

/*
 * Reads the event's single settings record and its steps, each with a reward list. A member
 * missing at any depth stops the whole read, because all levels share one error state.
 */
#include "game/core/config/ShieldToDiceDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, ShieldToDiceDataSO::ShieldToDiceData& v);
void ReadFields(ObjectReader& r, ShieldToDiceDataSO::ShieldToDiceData::ShieldToDiceRowReward& v);

void ReadFields(ObjectReader& r, ShieldToDiceDataSO::ShieldToDiceData& v) {
  r.Field("price", v.price);
  r.Field("totalDiceRewardCount", v.totalDiceRewardCount);
  r.Field("rowRewards", v.rowRewards);
  r.Field("purchaseDiceRewardCount", v.purchaseDiceRewardCount);
  r.Field("reachCityIndex", v.reachCityIndex);
  r.Field("activeDayCount", v.activeDayCount);
  r.Field("daysBetweenActivation", v.daysBetweenActivation);
}

void ReadFields(ObjectReader& r, ShieldToDiceDataSO::ShieldToDiceData::ShieldToDiceRowReward& v) {
  r.Field("minShieldNeeded", v.minShieldNeeded);
  // Elements take the ReadJson path of Reward, so one may be null or an object naming its kind.
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, ShieldToDiceDataSO& v) {
  r.Field("shieldToDiceData", v.shieldToDiceData);
}

}  // namespace game::config

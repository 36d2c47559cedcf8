/*
 * Maps the per-city cash for a double from configuration fields to members, with one overload for
 * the table and one for its entries.
 */
#include "game/core/config/DoubleRollDiceDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, DoubleRollDiceDataSO::DoubleRollCityData& v);

void ReadFields(ObjectReader& r, DoubleRollDiceDataSO::DoubleRollCityData& v) {
  r.Field("CityName", v.CityName);
  r.Field("CashReward", v.CashReward);
}

void ReadFields(ObjectReader& r, DoubleRollDiceDataSO& v) {
  r.Field("DoubleRollData", v.DoubleRollData);
}

}  // namespace game::config

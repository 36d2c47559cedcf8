/*
 * Reads the plan of simulated raids. The nesting runs from city to time zone to cash band, and a
 * band holds one record each for shutdowns, rents and heists. The cash bands themselves are a
 * separate list at the top level, tied to the nested one by position alone, so an entry added to
 * or moved in one list needs the same change in the other.
 */
#include "game/core/config/BotDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, BotDataSO::BotShutdownData& v);
void ReadFields(ObjectReader& r, BotDataSO::BotHeistData& v);
void ReadFields(ObjectReader& r, BotDataSO::BotRentData& v);
void ReadFields(ObjectReader& r, BotDataSO::CityMoneyZoneData& v);
void ReadFields(ObjectReader& r, BotDataSO::CityZoneBotData& v);
void ReadFields(ObjectReader& r, BotDataSO::CityBotData& v);
void ReadFields(ObjectReader& r, BotDataSO::MoneyRangeData& v);

void ReadFields(ObjectReader& r, BotDataSO::BotShutdownData& v) {
  r.Field("count", v.count);
}

void ReadFields(ObjectReader& r, BotDataSO::BotHeistData& v) {
  r.Field("count", v.count);
  // Heists are bounded by fractions of the cash, so 0.25 means a quarter, whereas the rent bounds
  // below are whole amounts.
  r.Field("minPercent", v.minPercent);
  r.Field("maxPercent", v.maxPercent);
}

void ReadFields(ObjectReader& r, BotDataSO::BotRentData& v) {
  r.Field("count", v.count);
  r.Field("minValue", v.minValue);
  r.Field("maxValue", v.maxValue);
}

void ReadFields(ObjectReader& r, BotDataSO::CityMoneyZoneData& v) {
  r.Field("botShutdownData", v.botShutdownData);
  r.Field("botRentData", v.botRentData);
  // The key is plural, yet the target is one record and not a list.
  r.Field("botHeistDatas", v.botHeistDatas);
}

void ReadFields(ObjectReader& r, BotDataSO::CityZoneBotData& v) {
  r.Field("cityMoneyZoneDatas", v.cityMoneyZoneDatas);
  r.Field("minHour", v.minHour);
  r.Field("maxHour", v.maxHour);
}

void ReadFields(ObjectReader& r, BotDataSO::CityBotData& v) {
  r.Field("cityName", v.cityName);
  r.Field("cityZoneBotDatas", v.cityZoneBotDatas);
  r.Field("isActive", v.isActive);
}

void ReadFields(ObjectReader& r, BotDataSO::MoneyRangeData& v) {
  r.Field("startingValue", v.startingValue);
  r.Field("step", v.step);
}

void ReadFields(ObjectReader& r, BotDataSO& v) {
  r.Field("cityBotDatas", v.cityBotDatas);
  r.Field("moneyRangeDatas", v.moneyRangeDatas);
}

}  // namespace game::config

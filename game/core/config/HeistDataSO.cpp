/*
 * Fills the heist settings from config data in three nested steps: the four loot multipliers with
 * the city list, then each city's tiers, then a tier's cash and weight.
 */
#include "game/core/config/HeistDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, HeistDataSO::BankHeist& v);
void ReadFields(ObjectReader& r, HeistDataSO::CityHeistData& v);

void ReadFields(ObjectReader& r, HeistDataSO::BankHeist& v) {
  r.Field("BaseHeistAmount", v.BaseHeistAmount);
  // Weights need not add up to 100: with 30 and 10 the first tier is three times as likely.
  r.Field("HeistChancePercentage", v.HeistChancePercentage);
}

void ReadFields(ObjectReader& r, HeistDataSO::CityHeistData& v) {
  r.Field("cityName", v.cityName);
  r.Field("BankHeist", v.BankHeist);
}

void ReadFields(ObjectReader& r, HeistDataSO& v) {
  r.Field("silverMultiplier", v.silverMultiplier);
  r.Field("cashMultiplier", v.cashMultiplier);
  r.Field("diamondMultiplier", v.diamondMultiplier);
  r.Field("goldMultiplier", v.goldMultiplier);
  r.Field("cityHeistData", v.cityHeistData);
}

}  // namespace game::config

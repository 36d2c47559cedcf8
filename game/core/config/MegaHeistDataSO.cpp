/*
 * Fills the mega-heist table from config data: city rows by position, each with its list of gold
 * multipliers.
 */
#include "game/core/config/MegaHeistDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, MegaHeistDataSO::MegaMultiplierData& v);
void ReadFields(ObjectReader& r, MegaHeistDataSO::CityMegaHeistData& v);

void ReadFields(ObjectReader& r, MegaHeistDataSO::MegaMultiplierData& v) {
  r.Field("goldMulti", v.goldMulti);
  // Relative to the other rows of the same city: weights 3 and 1 give 75 and 25 percent.
  r.Field("goldChancePercentage", v.goldChancePercentage);
}

void ReadFields(ObjectReader& r, MegaHeistDataSO::CityMegaHeistData& v) {
  r.Field("cityName", v.cityName);
  r.Field("megaMultiplierDatas", v.megaMultiplierDatas);
}

void ReadFields(ObjectReader& r, MegaHeistDataSO& v) {
  r.Field("cityMegaHeistData", v.cityMegaHeistData);
}

}  // namespace game::config

/*
 * Fills the rent table from config data; rentReward needs six entries per city, since house levels
 * run from 0 to 5.
 */
#include "game/core/config/RentDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, RentDataSO::CityRentData& v);

void ReadFields(ObjectReader& r, RentDataSO::CityRentData& v) {
  r.Field("cityName", v.cityName);
  r.Field("rentReward", v.rentReward);
}

void ReadFields(ObjectReader& r, RentDataSO& v) {
  r.Field("cityRentDatas", v.cityRentDatas);
}

}  // namespace game::config

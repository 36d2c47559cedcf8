/*
 * Fills the city list from a reader and turns a city name back into its level.
 */
#include "game/core/config/CitiesMapSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, CitiesMapSO::CityMapData& v);

void ReadFields(ObjectReader& r, CitiesMapSO::CityMapData& v) {
  r.Field("cityName", v.cityName);
  r.Field("unlockRewards", v.unlockRewards);
}

void ReadFields(ObjectReader& r, CitiesMapSO& v) {
  r.Field("cityMapDatas", v.cityMapDatas);
}

int CitiesMapSO::CityIndex(std::string_view cityName) const {
  // The first match wins on duplicate names, and the comparison is exact; an empty list falls
  // through to -1.
  for (std::size_t i = 0; i < cityMapDatas.size(); ++i)
    if (cityMapDatas[i].cityName == cityName) return static_cast<int>(i);
  return -1;
}

}  // namespace game::config

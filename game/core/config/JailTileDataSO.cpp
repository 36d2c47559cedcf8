/*
 * Fills the jail table from config data, one fine and one dice factor per city, with the city
 * found by position rather than by cityName.
 */
#include "game/core/config/JailTileDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, JailTileDataSO::CityJailTileData& v);

void ReadFields(ObjectReader& r, JailTileDataSO::CityJailTileData& v) {
  r.Field("cityName", v.cityName);
  r.Field("Penalty", v.Penalty);
  r.Field("diceMulti", v.diceMulti);
}

void ReadFields(ObjectReader& r, JailTileDataSO& v) {
  r.Field("cityJailTileDatas", v.cityJailTileDatas);
}

}  // namespace game::config

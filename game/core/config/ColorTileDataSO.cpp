/*
 * Fills the colour-tile asset from a reader; the asset's overload passes on the city list, whose
 * records hold a label and a cash reward.
 */
#include "game/core/config/ColorTileDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, ColorTileDataSO::CityColorTileData& v);

void ReadFields(ObjectReader& r, ColorTileDataSO::CityColorTileData& v) {
  r.Field("cityName", v.cityName);
  r.Field("reward", v.reward);
}

void ReadFields(ObjectReader& r, ColorTileDataSO& v) {
  r.Field("cityColorTileDatas", v.cityColorTileDatas);
}

}  // namespace game::config

/*
 * Fills the utility tile table from an ObjectReader: one overload takes the list of cities, the
 * other the label and multiplier of a single entry.
 */
#include "game/core/config/UtilityTileDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, UtilityTileDataSO::CityUtilityTileData& v);

void ReadFields(ObjectReader& r, UtilityTileDataSO::CityUtilityTileData& v) {
  r.Field("cityName", v.cityName);
  r.Field("diceMultiplier", v.diceMultiplier);
}

void ReadFields(ObjectReader& r, UtilityTileDataSO& v) {
  r.Field("cityUtilityTileDatas", v.cityUtilityTileDatas);
}

}  // namespace game::config

/*
 * Fills the start tile's salary table from config data, where an entry's position, not its
 * cityName, ties it to a city.
 */
#include "game/core/config/GoTileDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, GoTileDataSO::CityGoTileData& v);

void ReadFields(ObjectReader& r, GoTileDataSO::CityGoTileData& v) {
  r.Field("cityName", v.cityName);
  r.Field("reward", v.reward);
}

void ReadFields(ObjectReader& r, GoTileDataSO& v) {
  r.Field("cityGoTileDatas", v.cityGoTileDatas);
}

}  // namespace game::config

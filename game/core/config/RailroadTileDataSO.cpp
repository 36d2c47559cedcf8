/*
 * Fills the railroad table from config data, one shutdown chance per city by position; a chance of
 * 0.25 leaves 0.75 for a heist.
 */
#include "game/core/config/RailroadTileDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, RailroadTileDataSO::CityRailroadTileData& v);

void ReadFields(ObjectReader& r, RailroadTileDataSO::CityRailroadTileData& v) {
  r.Field("cityName", v.cityName);
  r.Field("shutDownChance", v.shutDownChance);
}

void ReadFields(ObjectReader& r, RailroadTileDataSO& v) {
  r.Field("cityRailroadTileDatas", v.cityRailroadTileDatas);
}

}  // namespace game::config

/*
 * Fills the tax tile table from an ObjectReader: one overload takes the list of cities, the other
 * the label and penalty of a single entry.
 */
#include "game/core/config/TaxTileDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, TaxTileDataSO::CityTaxTileData& v);

void ReadFields(ObjectReader& r, TaxTileDataSO::CityTaxTileData& v) {
  r.Field("cityName", v.cityName);
  r.Field("penalty", v.penalty);
}

void ReadFields(ObjectReader& r, TaxTileDataSO& v) {
  r.Field("cityTaxTileDatas", v.cityTaxTileDatas);
}

}  // namespace game::config

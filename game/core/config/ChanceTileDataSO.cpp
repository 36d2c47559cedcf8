/*
 * Fills the chance-tile asset from a reader, working down from the asset to the city records and
 * from each city to its income and dice cards. The weights are only read here; nothing in these
 * overloads checks their sum.
 */
#include "game/core/config/ChanceTileDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, ChanceTileDataSO::ChanceIncomeData& v);
void ReadFields(ObjectReader& r, ChanceTileDataSO::ChanceDiceData& v);
void ReadFields(ObjectReader& r, ChanceTileDataSO::CityChanceTileData& v);

void ReadFields(ObjectReader& r, ChanceTileDataSO::ChanceIncomeData& v) {
  r.Field("incomeAmount", v.incomeAmount);
  r.Field("chance", v.chance);
}

void ReadFields(ObjectReader& r, ChanceTileDataSO::ChanceDiceData& v) {
  r.Field("diceAmount", v.diceAmount);
  r.Field("chance", v.chance);
}

void ReadFields(ObjectReader& r, ChanceTileDataSO::CityChanceTileData& v) {
  r.Field("cityName", v.cityName);
  r.Field("chanceIncomeDatas", v.chanceIncomeDatas);
  r.Field("chanceDiceDatas", v.chanceDiceDatas);
  // A lone weight instead of a list: the railroad card has no amount to vary.
  r.Field("railroadChance", v.railroadChance);
}

void ReadFields(ObjectReader& r, ChanceTileDataSO& v) {
  r.Field("cityChanceTileDatas", v.cityChanceTileDatas);
}

}  // namespace game::config

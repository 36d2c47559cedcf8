#include "game/core/config/GameMultiplierDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, GameMultiplierDataSO::MultiplierState& v);

void ReadFields(ObjectReader& r, GameMultiplierDataSO::MultiplierState& v) {
  r.Field("minTotalDice", v.minTotalDice);
  r.Field("maxMultiplier", v.maxMultiplier);
}

void ReadFields(ObjectReader& r, GameMultiplierDataSO& v) {
  r.Field("multiplierState", v.multiplierState);
}

}  // namespace game::config

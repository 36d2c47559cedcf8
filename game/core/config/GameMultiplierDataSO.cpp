#include "game/core/config/GameMultiplierDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, GameMultiplierDataSO::MultiplierState& v);

void ReadFields(ObjectReader& r, GameMultiplierDataSO::MultiplierState& v) {
  r.Field("minTotalDice", v.minTotalDice);
  r.Field("maxMultiplier", v.maxMultiplier);
  // A roll spends this many dice and multiplies its rewards by it: 0 would make
  // rolls free and a negative step would pay for spending.
  r.Require(v.maxMultiplier >= 1, "maxMultiplier", "expected a multiplier of at least 1");
}

void ReadFields(ObjectReader& r, GameMultiplierDataSO& v) {
  r.Field("multiplierState", v.multiplierState);
}

}  // namespace game::config

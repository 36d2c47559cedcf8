/*
 * Fills the timeless offers from an ObjectReader, with one overload for the whole asset and one
 * for each kind of package; both kinds share the name, itemType and price keys.
 */
#include "game/core/config/TimelessImmediateDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, TimelessImmediateDataSO::DicePackage& v);
void ReadFields(ObjectReader& r, TimelessImmediateDataSO::CashPackage& v);

void ReadFields(ObjectReader& r, TimelessImmediateDataSO::DicePackage& v) {
  r.Field("name", v.name);
  r.Field("itemType", v.itemType);
  r.Field("price", v.price);
  r.Field("rewardCount", v.rewardCount);
  r.Field("diceMultis", v.diceMultis);
}

void ReadFields(ObjectReader& r, TimelessImmediateDataSO::CashPackage& v) {
  r.Field("name", v.name);
  r.Field("itemType", v.itemType);
  r.Field("price", v.price);
  r.Field("storeCashPackage", v.storeCashPackage);
  r.Field("extraReward", v.extraReward);
}

void ReadFields(ObjectReader& r, TimelessImmediateDataSO& v) {
  r.Field("dicePackages", v.dicePackages);
  // Key and member both start with a capital, unlike dicePackages above.
  r.Field("CashPackages", v.CashPackages);
}

}  // namespace game::config

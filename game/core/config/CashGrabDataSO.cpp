/*
 * Fills the cash-grab asset from a reader in two levels: the asset's overload hands over the note
 * list, and each note is read by the record overload.
 */
#include "game/core/config/CashGrabDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, CashGrabDataSO::CashGrabCashTypeData& v);

void ReadFields(ObjectReader& r, CashGrabDataSO::CashGrabCashTypeData& v) {
  r.Field("cashType", v.cashType);
  r.Field("minCount", v.minCount);
  r.Field("maxCount", v.maxCount);
  r.Field("firstShopPackageMultiplier", v.firstShopPackageMultiplier);
}

void ReadFields(ObjectReader& r, CashGrabDataSO& v) {
  r.Field("cashTypeData", v.cashTypeData);
}

}  // namespace game::config

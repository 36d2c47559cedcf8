/*
 * Fills the piggy bank table from config data, including the rule that opens each bank.
 */
#include "game/core/config/PiggyBankDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, PiggyBankDataSO::PiggyBankData& v);

void ReadFields(ObjectReader& r, PiggyBankDataSO::PiggyBankData& v) {
  r.Field("Name", v.Name);
  r.Field("Price", v.Price);
  r.Field("MinDiceBeforePurchase", v.MinDiceBeforePurchase);
  r.Field("MaxDiceCapacity", v.MaxDiceCapacity);
  r.Field("PurchaseCount", v.PurchaseCount);
  r.Field("ActivationType", v.ActivationType);
  r.Field("ActivationNumber", v.ActivationNumber);
  r.Field("ActiveDayCount", v.ActiveDayCount);
}

void ReadFields(ObjectReader& r, PiggyBankDataSO& v) {
  // A bank is known by its row number, so append new ones at the end; inserting at row 0 would
  // turn bank 0 into bank 1.
  r.Field("piggyBankDatas", v.piggyBankDatas);
}

}  // namespace game::config

#pragma once
// The "PiggyBank" document: the piggy banks opened so far, by their row in the
// configuration. A row's entry is never removed, so each bank opens once.

#include <map>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct PiggyBankJsonData {
  struct ActivePiggyBankItemInfo {
    // Local time at which the bank closes.
    engine::DateTime FinishDate;
    int DiceAmount = 0;
    int PurchaseCount = 0;

    bool operator==(const ActivePiggyBankItemInfo&) const = default;
  };

  // Written as an object whose member names are the row indexes in decimal.
  std::map<int, ActivePiggyBankItemInfo> ActivePiggyBankItems;

  bool operator==(const PiggyBankJsonData&) const = default;
};

PLATFORM_JSON_RECORD(PiggyBankJsonData::ActivePiggyBankItemInfo, FinishDate, DiceAmount,
                     PurchaseCount)
PLATFORM_JSON_RECORD(PiggyBankJsonData, ActivePiggyBankItems)

}  // namespace game

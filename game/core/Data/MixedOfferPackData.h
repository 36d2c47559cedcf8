#pragma once
// One element of the "MixedOfferInfoJson" document (a list, empty on a new
// install). Nothing in the game changes it; an existing file is carried along.

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct MixedOfferPackData {
  int IndexPack = 0;
  bool IsStarted = false;
  // The minimum date-time for a new entry.
  engine::DateTime ExpireTime;
  int PurchasedCount = 0;

  bool operator==(const MixedOfferPackData&) const = default;
};

PLATFORM_JSON_RECORD(MixedOfferPackData, IndexPack, IsStarted, ExpireTime, PurchasedCount)

}  // namespace game

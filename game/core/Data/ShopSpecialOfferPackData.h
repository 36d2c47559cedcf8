#pragma once
// One element of the "ShopSpecialOfferInfoJson" document: the purchases of one
// special pack of the shop.

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct ShopSpecialOfferPackData {
  // The pack index this element counts.
  int IndexPack = 0;
  // Purchases of the pack on the day of LastPurchaseDate.
  int PurchasedCountToday = 0;
  // Local time of the last purchase; the minimum date when never bought.
  engine::DateTime LastPurchaseDate;

  bool operator==(const ShopSpecialOfferPackData&) const = default;
};

PLATFORM_JSON_RECORD(ShopSpecialOfferPackData, IndexPack, PurchasedCountToday, LastPurchaseDate)

}  // namespace game

#pragma once
// The purchase in flight, saved in the preferences store from the tap until
// its grant: what is bought, at what price, under which purchase id. A start
// that finds one asks the purchase provider what became of it, so a purchase
// charged just before a kill is still paid, once.

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/config/SpecialOfferDataSO.h"

namespace game {

class DataManager;

struct ShopPurchaseRecord {
  enum class Kind : int32_t { Dice = 0, Money = 1, Offer = 2, Item = 3 };

  static constexpr const char* kKey = "ShopPurchaseInFlight";
  static constexpr const char* kSerialKey = "ShopPurchaseSerial";

  std::string purchaseId;
  Kind kind = Kind::Dice;
  int32_t index = 0;                                   // the pack, for Dice and Money
  std::string packageName;                             // the pack's or item's identifier
  int32_t price = 0;                                   // toman
  std::string triggerOpen;                             // what opened the shop or offer
  int32_t cityLevel = 0;                               // the city whose pack was bought
  config::SpecialOfferDataSO::SpecialOfferData offer;  // for Offer
  // For Offer: which offer grants it when its component is gone (a restart);
  // empty: the base grant of `offer`. `index` is that offer's own item.
  std::string offerKind;

  // The saved record; nothing when none (a broken one is logged and dropped).
  static std::optional<ShopPurchaseRecord> Load(DataManager& data);
  // Writes (or, with nothing, deletes) the record for the next save.
  static void Store(DataManager& data, const std::optional<ShopPurchaseRecord>& record);
  // A new purchase id, never used before on this install.
  static std::string NextPurchaseId(DataManager& data);
};

}  // namespace game

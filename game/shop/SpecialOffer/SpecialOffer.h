#pragma once
// The base of every offer the player can buy. It holds the offer record on
// sale, the shop and the player state store, and what opened the offer's
// panel ("Auto", "Player Choice", "Shop"), and defines the operations through
// which an offer is shown, bought and granted. Its own grant pays the first
// reward of the record (dice or cash) with the purchase reports.

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/config/SpecialOfferDataSO.h"

namespace engine {
class Transform;
}

namespace game {

class DataManager;
class ShopManager;

class SpecialOffer : public engine::Component {
 public:
  config::SpecialOfferDataSO::SpecialOfferData activeSpecial;
  ShopManager* shopManager = nullptr;
  DataManager* dataManager = nullptr;
  std::string triggerOpen;

  // The panel opened / the buy control was tapped: each offer's reports.
  virtual void OnOpenEvent() = 0;
  virtual void OnClickEvent() = 0;
  // The buy control: the click report, then the shop makes the purchase.
  virtual void ClickOnPurchase();
  // Runs once when the purchase of this offer has completed: the grant.
  virtual void OnPurchaseComplete();

  // What a purchase of this offer saves so the offer can grant it after a
  // restart (see ShopManager::SetOfferRestore); empty: the base grant.
  virtual std::string RestoreKind() const { return {}; }
  virtual int32_t RestoreIndex() const { return 0; }

  // The grant of an offer record bought with `cartType` as its opener, with
  // its reports and counters; the cash or dice fly in from `comeFrom`. Also
  // the grant of an offer bought before a restart, whose component is gone.
  static void GrantOfferRecord(const config::SpecialOfferDataSO::SpecialOfferData& record,
                               const std::string& cartType, engine::Transform* comeFrom);

  // The reports of a completed purchase of `price` toman: the business
  // event, the two revenue events and the purchase average.
  static void RevenueReports(const std::string& itemType, const std::string& itemId, int32_t price,
                             const std::string& cartType);

  // The current city's name for the reports (its index when the map lacks it).
  static std::string CurrentCityName();

 protected:
  void Start() override;
};

}  // namespace game

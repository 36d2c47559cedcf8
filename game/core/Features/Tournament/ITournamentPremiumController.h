#pragma once
// What the other layers call of `ITournamentPremiumController`. Every operation does nothing by
// default.

#include <cstdint>
#include <functional>
#include <string>

#include "game/core/GamePlay/Currency/ICurrencyView.h"

namespace game {

class ITournamentPremiumController {
 public:
  virtual ~ITournamentPremiumController() = default;
  virtual void CheckForTournament() {}
  // A crown contest runs now and the player takes part.
  virtual bool IsActive() { return false; }
  // Asks for the player's rank and shows it on the contest icon.
  virtual void UpdateIconRank() {}
  // The contest icon's sprite key, for reward displays.
  virtual std::string TournamnetIconSP() { return {}; }
  // The crown icon that flies to the contest icon.
  virtual ICurrencyView::ItemTemplate GetCurrencyToken() { return {}; }
  // Queues and sends the crowns a purchase of `price` toman earns. The
  // earning is in the saved document when this returns; its request goes out
  // from the next frame on, after the caller's commit.
  virtual void SendShopPurchaseCrownToken(int32_t /*price*/) {}
  // The same for a finished community chest of `multiplier`.
  virtual void SendCommunityChestCrownToken(int32_t /*multiplier*/) {}
  // Sends the queued crowns; `onComplete` (may be empty) gets whether the
  // queue was emptied without an error.
  virtual void SendAllPendingCrownTokens(std::function<void(bool)> onComplete) {
    if (onComplete) onComplete(false);
  }
  // The stored contest's id.
  virtual std::string GetTournamentId() { return {}; }
};

}  // namespace game

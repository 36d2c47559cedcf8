#pragma once
// What the hub uses of the tournaments. Every operation does nothing by default.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/core/GamePlay/Currency/ICurrencyView.h"

namespace game {

enum class HeistItemType : int32_t;  // game/core/Features/CityFeatures.h

class ITournamentLeaderboardController {
 public:
  virtual ~ITournamentLeaderboardController() = default;
  virtual void ActivateTournamentIfTriggered() {}
  // The tokens of a raid's outcome: a shutdown (shielded or not) or a heist
  // won with `heistItemType`, mega or not.
  virtual void GetToken(bool /*isShutdown*/, bool /*shieldedShutdown*/,
                        HeistItemType /*heistItemType*/, bool /*isFromMegaHeist*/) {}
  // Owes a raid's tokens without committing: the caller's commit (the raid's
  // collect) saves them. The raid's GetToken adds them to the slot, or the
  // next start does when the process died before; either way once.
  virtual void OweToken(bool /*isShutdown*/, bool /*shieldedShutdown*/,
                        HeistItemType /*heistItemType*/, bool /*isFromMegaHeist*/) {}
};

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

class ITournamentSingleController {
 public:
  virtual ~ITournamentSingleController() = default;
  // Raised with the pawn's tile once a collected token's reward is done and
  // the roll gate was released.
  engine::Event<int> OnTournamentRewardReceived;
  virtual void ActivateTournamentIfTriggered(bool /*fromUnlockNewCity*/) {}
  // Shows the tournament's top view (while one runs) or hides it.
  virtual void ActiveTopPanel(bool /*state*/) {}
};

}  // namespace game

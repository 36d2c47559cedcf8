#pragma once
// What the hub uses of the tournaments. Every operation does nothing by default.

#include <cstdint>
#include <string>

#include "game/core/GamePlay/Currency/ICurrencyView.h"

namespace game {

class ITournamentLeaderboardController {
 public:
  virtual ~ITournamentLeaderboardController() = default;
  virtual void ActivateTournamentIfTriggered() {}
  // A raid's tokens: a shutdown (`shieldedShutdown` when the shield blocked
  // it) or a heist whose winning kind is `heistItemType` (silver 0, money 1,
  // diamond 2, gold 3).
  virtual void GetToken(bool /*isShutdown*/, bool /*shieldedShutdown*/, int /*heistItemType*/,
                        bool /*isFromMegaHeist*/) {}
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
  // Queues and sends the crowns a purchase of `price` toman earns.
  virtual void SendShopPurchaseCrownToken(int32_t /*price*/) {}
};

class ITournamentSingleController {
 public:
  virtual ~ITournamentSingleController() = default;
  virtual void ActivateTournamentIfTriggered(bool /*fromUnlockNewCity*/) {}
  // Shows the tournament's top view (while one runs) or hides it.
  virtual void ActiveTopPanel(bool /*state*/) {}
};

}  // namespace game

#pragma once
// The premium tournament as the purchase tests see it: running or not, and
// the prices of the purchases it was told of (each earns crowns).

#include <cstdint>
#include <vector>

#include "game/core/Features/Tournament/ITournamentPremiumController.h"

namespace testsupport {

struct FakeContest : game::ITournamentPremiumController {
  bool running = false;
  std::vector<int32_t> crownPrices;
  bool IsActive() override { return running; }
  void SendShopPurchaseCrownToken(int32_t price) override { crownPrices.push_back(price); }
};

}  // namespace testsupport

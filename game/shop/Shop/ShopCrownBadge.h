#pragma once
// The crown badge of a pack or offer (the shared TournamentPremiumCrownReward):
// shown, with the crowns the price earns, only while the premium contest runs.
//
//   ShowCrownBadgeForPrice(view->tournamentPremiumReward, price);

#include <cstdint>

#include "game/ui/Badges/TournamentPremiumCrownReward.h"

namespace game {

// Shows `badge` with the crowns `price` earns while the premium contest
// runs, else hides it; none: nothing.
void ShowCrownBadgeForPrice(TournamentPremiumCrownReward* badge, int32_t price);
// Shows or hides `badge` with the crowns `price` earns; none: nothing.
void SetCrownBadgeForPrice(TournamentPremiumCrownReward* badge, bool isActive, int32_t price);
// Hides `badge`; none: nothing.
void HideCrownBadge(TournamentPremiumCrownReward* badge);

}  // namespace game

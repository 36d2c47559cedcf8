/*
 * Fills the shared crown badge for a price, with every entry point accepting a missing badge;
 * ShowCrownBadgeForPrice looks up the contest itself, while SetCrownBadgeForPrice takes the state
 * from a caller that has read it once for many badges.
 */
#include "game/shop/Shop/ShopCrownBadge.h"

#include <string>

#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/Shop/ShopManager.h"

namespace game {

void ShowCrownBadgeForPrice(TournamentPremiumCrownReward* badge, int32_t price) {
  GameManager* hub = GameManager::instance();
  const bool contest = hub != nullptr && hub->tournamentPremiumController != nullptr &&
                       hub->tournamentPremiumController->IsActive();
  SetCrownBadgeForPrice(badge, contest, price);
}

void SetCrownBadgeForPrice(TournamentPremiumCrownReward* badge, bool isActive, int32_t price) {
  if (badge != nullptr)
    badge->SetActive(isActive, std::to_string(ShopManager::TournamentPremiumTokenAmount(price)));
}

void HideCrownBadge(TournamentPremiumCrownReward* badge) {
  if (badge != nullptr) badge->SetActive(false, "");
}

}  // namespace game

/*
 * Every operation passes two gates: the type must be Premium, and the contest controller must be
 * reachable through the game hub. The controller is looked up afresh on each call, and a missing
 * hub counts as a missing controller.
 */
#include "game/rewards/RewardEntity/LiveOpsReward.h"

#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {
namespace {

ITournamentPremiumController* Contest() {
  GameManager* hub = GameManager::instance();
  return hub ? hub->tournamentPremiumController : nullptr;
}

}  // namespace

bool LiveOpsReward::IsActive() const {
  if (rewardType != config::LiveOpsRewardType::Premium) return false;
  ITournamentPremiumController* contest = Contest();
  return contest != nullptr && contest->IsActive();
}

// The amount is not used here, so claiming credits no crowns; without a controller it does nothing
// and logs nothing.
void LiveOpsReward::Claim(const ClaimDictionary& /*dictionary*/) {
  if (rewardType != config::LiveOpsRewardType::Premium) return;
  if (ITournamentPremiumController* contest = Contest()) contest->UpdateIconRank();
}

std::string LiveOpsReward::GetSprite() const {
  if (rewardType != config::LiveOpsRewardType::Premium) return {};
  ITournamentPremiumController* contest = Contest();
  return contest ? contest->TournamnetIconSP() : std::string();
}

}  // namespace game

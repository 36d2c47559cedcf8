/*
 * Hands the pawn type to the hub's pawn controller; without a hub or controller the claim is
 * logged with the type's number and nothing is granted.
 */
#include "game/rewards/RewardEntity/PawnReward.h"

#include "game/core/Features/BoardFeatures.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void PawnReward::Claim(const ClaimDictionary& /*dictionary*/) {
  GameManager* hub = GameManager::instance();
  if (hub == nullptr || hub->pawnController == nullptr) {
    engine::Log::Error("PawnReward: no pawn controller; pawn ", static_cast<int>(pawnType),
                       " is not granted");
    return;
  }
  hub->pawnController->GetNewPawn(pawnType);
}

}  // namespace game

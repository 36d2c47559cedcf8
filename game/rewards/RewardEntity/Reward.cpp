/*
 * Fallbacks for operations a reward type does not override: each logs an error, and those with a
 * result return a placeholder.
 */
#include "game/rewards/RewardEntity/Reward.h"

namespace game {

void Reward::NotImplemented() {
  engine::Log::Error("Method not implemented!");
}

void Reward::Claim(const ClaimDictionary& /*dictionary*/) {
  NotImplemented();
}

std::string Reward::ShowAmount() const {
  NotImplemented();
  return {};
}

RewardItems Reward::GetRewardItem() const {
  NotImplemented();
  // Callers cannot tell this placeholder from a real dice reward.
  return RewardItems::Dice;
}

std::shared_ptr<Reward> Reward::CloneReward() const {
  NotImplemented();
  // Clone passes this null on without logging again.
  return nullptr;
}

}  // namespace game

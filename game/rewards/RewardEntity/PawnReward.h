#pragma once
// A pawn: claiming adds it to the owned pawns.

#include "game/rewards/RewardEntity/Reward.h"

namespace game {

class PawnReward : public Reward {
 public:
  PawnReward() = default;
  explicit PawnReward(config::PawnType pawnType) : pawnType(pawnType) {}
  void UpdateReward(config::PawnType type) { pawnType = type; }

  // The dictionary is not read.
  void Claim(const ClaimDictionary& dictionary) override;
  std::string ShowAmount() const override { return std::to_string(static_cast<int>(pawnType)); }
  RewardItems GetRewardItem() const override { return RewardItems::Pawn; }
  config::PawnType GetPawnType() const { return pawnType; }

  config::PawnType pawnType = config::PawnType::Hat;

 protected:
  std::shared_ptr<Reward> CloneReward() const override {
    return std::make_shared<PawnReward>(pawnType);
  }
};

}  // namespace game

#pragma once
// Crowns of the premium crown contest. The feature that pays them credits
// them itself; claiming only refreshes the player's rank on the contest icon.

#include <cstdint>

#include "game/rewards/RewardEntity/Reward.h"

namespace game {

class LiveOpsReward : public Reward {
 public:
  LiveOpsReward() = default;
  LiveOpsReward(int32_t amount, config::LiveOpsRewardType rewardType)
      : amount(amount), rewardType(rewardType) {}
  void UpdateReward(int32_t crowns, config::LiveOpsRewardType type) {
    amount = crowns;
    rewardType = type;
  }

  // Premium while a crown contest runs; any other type never.
  bool IsActive() const override;
  void Claim(const ClaimDictionary& dictionary) override;
  std::string ShowAmount() const override { return std::to_string(amount); }
  RewardItems GetRewardItem() const override { return RewardItems::LiveOps; }

  int32_t GetAmount() const { return amount; }
  config::LiveOpsRewardType GetLiveOpsType() const { return rewardType; }
  // The contest icon's sprite key for Premium; empty otherwise.
  std::string GetSprite() const;

  int32_t amount = 0;
  config::LiveOpsRewardType rewardType = config::LiveOpsRewardType::Premium;

 protected:
  std::shared_ptr<Reward> CloneReward() const override {
    return std::make_shared<LiveOpsReward>(amount, rewardType);
  }
};

}  // namespace game

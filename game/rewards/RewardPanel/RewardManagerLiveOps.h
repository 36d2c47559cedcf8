#pragma once
// Premium-contest crowns: the paying feature credits them; collecting
// refreshes the contest rank and flies the crowns to the contest icon.

#include <memory>

#include "game/rewards/RewardEntity/LiveOpsReward.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class RewardManagerLiveOps : public IRewardManagerItemType {
 public:
  static constexpr int Priority = 5;
  static constexpr double kClaimDelay = 0.15;
  static constexpr double kAfterClaim = 1.0;

  explicit RewardManagerLiveOps(std::shared_ptr<LiveOpsReward> reward)
      : reward(std::move(reward)) {}

  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  // An active reward (a contest runs) of more than 0 crowns.
  bool IsValid() const override;
  void SetParent(RewardItemsLayoutGroup* row) override;

  std::shared_ptr<LiveOpsReward> GetLiveOpsReward() const { return reward; }

  std::shared_ptr<LiveOpsReward> reward;
  engine::GameObject* rewardGo = nullptr;
  engine::ui::Text* rewardText = nullptr;
  engine::anim::Animator* rewardAnimator = nullptr;
  RewardItemsLayoutGroup* rewardItemsLayoutGroup = nullptr;
  engine::ui::Image* rewardIcon = nullptr;

 private:
  std::string AmountText() const { return reward ? reward->ShowAmount() : std::string(); }
};

}  // namespace game

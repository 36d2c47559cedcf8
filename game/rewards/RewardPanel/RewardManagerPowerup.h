#pragma once
// The power-up item: minutes of a live-ops event, with the event's icon.

#include <memory>

#include "game/rewards/RewardEntity/PowerUpReward.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace game {

class RewardItemsLayoutGroupItems;

class RewardManagerPowerup : public IRewardManagerItemType {
 public:
  static constexpr int Priority = 2;
  // Between the two "close" states of the collect.
  static constexpr double kClaimDelay = 0.4;

  explicit RewardManagerPowerup(std::shared_ptr<PowerUpReward> reward)
      : reward(std::move(reward)) {}

  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  bool IsValid() const override { return reward != nullptr && reward->durationMin > 0; }
  // Also shows the event's icon (a None type, or one without an icon, is logged).
  void SetParent(RewardItemsLayoutGroup* row) override;

  std::shared_ptr<PowerUpReward> reward;
  engine::GameObject* powerUpReward = nullptr;
  engine::ui::Text* powerUpRewardText = nullptr;
  engine::anim::Animator* powerUpRewardAnimator = nullptr;
  RewardItemsLayoutGroupItems* powerUpRewardItem = nullptr;
  RewardItemsLayoutGroup* rewardItemsLayoutGroup = nullptr;

 private:
  std::string AmountText() const { return reward ? reward->ShowAmount() : std::string(); }
};

}  // namespace game

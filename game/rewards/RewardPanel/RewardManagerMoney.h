#pragma once
// The cash item: shows the full amount in groups of three and adds it to the
// wallet when collected (without the game multiplier).

#include <memory>

#include "game/rewards/RewardEntity/CashReward.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace game {

class RewardItemsLayoutGroupItems;

class RewardManagerMoney : public IRewardManagerItemType {
 public:
  static constexpr int Priority = 0;
  // Between "close" and the grant.
  static constexpr double kClaimDelay = 0.15;

  explicit RewardManagerMoney(std::shared_ptr<CashReward> reward) : reward(std::move(reward)) {}

  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  // A reward whose amount is not 0.
  bool IsValid() const override;
  void SetParent(RewardItemsLayoutGroup* row) override;

  std::shared_ptr<CashReward> GetCashReward() const { return reward; }
  // The full amount, lowest group first, for a right-to-left text.
  std::string AmountText() const;

  std::shared_ptr<CashReward> reward;
  engine::GameObject* moneyGo = nullptr;
  engine::ui::Text* moneyRewardText = nullptr;
  engine::anim::Animator* moneyAnimator = nullptr;
  RewardItemsLayoutGroup* moneyRewardItemsLayoutGroup = nullptr;
};

}  // namespace game

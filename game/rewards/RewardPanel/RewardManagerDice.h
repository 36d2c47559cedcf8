/*
 * Wraps a DiceReward so that the panel can check, order, show and pay it like its other items.
 * SetParent must come first, as it fills the view pointers that the show and claim routines use.
 */
#pragma once
// The dice item.

#include <memory>

#include "game/rewards/RewardEntity/DiceReward.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace game {

class RewardManagerDice : public IRewardManagerItemType {
 public:
  // Lower values come first: dice (1) go after cash (0) and before album cards (3), crowns (5) and
  // packs (6).
  static constexpr int Priority = 1;
  static constexpr double kClaimDelay = 0.15;
  // After the grant, while the dice fly.
  static constexpr double kAfterClaim = 0.9;

  explicit RewardManagerDice(std::shared_ptr<DiceReward> reward) : reward(std::move(reward)) {}

  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  // Null is tested first, so an item without a reward is dropped, not read.
  bool IsValid() const override { return reward != nullptr && reward->diceAmount > 0; }
  void SetParent(RewardItemsLayoutGroup* row) override;

  std::shared_ptr<DiceReward> GetDiceReward() const { return reward; }

  std::shared_ptr<DiceReward> reward;
  // Not owned, and null until SetParent gets a view from the row.
  engine::GameObject* diceGo = nullptr;
  engine::ui::Text* diceRewardText = nullptr;
  engine::anim::Animator* diceAnimator = nullptr;
  RewardItemsLayoutGroup* diceRewardItemsLayoutGroup = nullptr;

 private:
  std::string AmountText() const { return reward ? std::to_string(reward->diceAmount) : "0"; }
};

}  // namespace game

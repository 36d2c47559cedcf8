/*
 * Declares the panel item for quick-win tokens, which holds a plain count and the view pointers
 * that SetParent fills.
 */
#pragma once
// Quick-win tokens: the quick-win feature credits them itself; collecting
// only flies them to the quick-win bar.

#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Text;
}

namespace game {

class RewardManagerQuickWinToken : public IRewardManagerItemType {
 public:
  static constexpr int Priority = 4;
  // Seconds from the start of "close" until the tokens are handed over.
  static constexpr double kClaimDelay = 0.1;
  // Seconds the claim goes on after NotifyGranted, so the item after it starts later.
  static constexpr double kAfterClaim = 0.9;

  explicit RewardManagerQuickWinToken(int tokenAmount) : tokenAmount(tokenAmount) {}

  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  // A zero or negative count makes the item invalid.
  bool IsValid() const override { return tokenAmount > 0; }
  void SetParent(RewardItemsLayoutGroup* row) override;

  int tokenAmount = 0;
  engine::GameObject* quickWinTokenGo = nullptr;
  engine::ui::Text* quickWinTokenRewardText = nullptr;
  engine::anim::Animator* quickWinTokenAnimator = nullptr;
  RewardItemsLayoutGroup* quickWinTokenRewardItemsLayoutGroup = nullptr;
};

}  // namespace game

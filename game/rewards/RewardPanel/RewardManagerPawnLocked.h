#pragma once
// A pawn: shown and collected with the simple items, then opened: granted at
// once and revealed, with equip and skip.

#include <memory>

#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}

namespace game {

class RewardManagerPawnLocked : public IRewardManagerComplexItemType {
 public:
  static constexpr int Priority = 7;
  static constexpr double kClaimTime = 0.3;

  explicit RewardManagerPawnLocked(std::shared_ptr<PawnReward> reward)
      : pawnReward(std::move(reward)) {}

  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  // Plays "close" only: the pawn is granted when it opens.
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  bool IsValid() const override;
  void SetParent(RewardItemsLayoutGroup* row) override;
  void Open() override;

  std::shared_ptr<PawnReward> GetPawnReward() const { return pawnReward; }

  std::shared_ptr<PawnReward> pawnReward;
  RewardItemsLayoutGroup* PawnRewardItemsLayoutGroup = nullptr;
  engine::GameObject* pawnGameonject = nullptr;
  engine::anim::Animator* pawnAnimator = nullptr;
};

// The sprite key of a pawn's picture; empty when its look is unknown.
std::string PawnSprite(config::PawnType pawnType);

}  // namespace game

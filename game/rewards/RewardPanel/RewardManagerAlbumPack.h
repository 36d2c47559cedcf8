#pragma once
// An album pack: shown and collected with the simple items, then opened: its
// cards are drawn at that moment, granted, and revealed one by one in the
// Album style (new cards first).

#include <memory>

#include "game/rewards/RewardEntity/AlbumReward.h"
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

namespace engine::anim {
class Animator;
}

namespace game {

class RewardManagerAlbumPack : public IRewardManagerComplexItemType {
 public:
  static constexpr int Priority = 6;
  static constexpr double kClaimTime = 0.3;

  explicit RewardManagerAlbumPack(std::shared_ptr<AlbumReward> reward)
      : albumReward(std::move(reward)) {}

  engine::Routine Show(RewardStyle style) override;
  void InstantShow(RewardStyle style) override;
  // Plays "close" only: the pack is granted when it opens.
  engine::Routine Claim() override;
  int GetPriority() const override { return Priority; }
  bool IsValid() const override { return albumReward != nullptr; }
  void SetParent(RewardItemsLayoutGroup* row) override;
  void Open() override;

  std::shared_ptr<AlbumReward> GetAlbumReward() const { return albumReward; }

  std::shared_ptr<AlbumReward> albumReward;
  engine::GameObject* albumPackObject = nullptr;
  engine::anim::Animator* albumAnimator = nullptr;
  RewardItemsLayoutGroup* albumRewardItemsLayoutGroup = nullptr;
};

}  // namespace game

#pragma once
// An item of the reward panel: one reward (or a number of quick-win tokens)
// that knows how to appear in a row of the panel, show itself in each style,
// jump to its shown state, and collect itself. Complex items (album pack,
// pawn) are also opened, one at a time, after every item has been collected;
// an opened item turns the panel into its own reveal.
//
// Show and Claim are timed routines the panel waits for, one at a time.

#include <cstdint>
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

// The panel's styles (game/core/Features/Reward/RewardStyle.h): declared
// here, so only the files that name a style include the list.
enum class RewardStyle : int32_t;
class RewardItemsLayoutGroup;
class RewardManager;

class IRewardManagerItemType {
 public:
  virtual ~IRewardManagerItemType() = default;

  virtual engine::Routine Show(RewardStyle style) = 0;
  // The shown state at once (the player skipped the show).
  virtual void InstantShow(RewardStyle style) = 0;
  virtual engine::Routine Claim() = 0;
  // The panel orders items by it, ascending and stable.
  virtual int GetPriority() const = 0;
  // Invalid items are dropped before anything shows.
  virtual bool IsValid() const = 0;
  // Creates the item's view in `row` and keeps the row.
  virtual void SetParent(RewardItemsLayoutGroup* row) = 0;

  // The panel showing the item, set before SetParent. The item tells it the
  // moment its reward is granted (so the saved pending list forgets the item
  // in the same save), and complex items refill it when they open.
  RewardManager* rewardManager = nullptr;

 protected:
  void NotifyGranted();
};

class IRewardManagerComplexItemType : public IRewardManagerItemType {
 public:
  // Grants the item and turns the open panel into its reveal.
  virtual void Open() = 0;
};

}  // namespace game

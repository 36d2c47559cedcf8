#pragma once
// One frame's step of collecting the reward panel as a player would: its
// collect is tapped whenever it takes a tap. True once the panel has
// nothing left to show or pay.
//
//   RunUntil([&] { return testsupport::CollectRewardPanel(panel()); }, 60);

#include "engine/ui/Button.h"
#include "game/rewards/RewardPanel/RewardManager.h"

namespace testsupport {

inline bool CollectRewardPanel(game::RewardManager& panel) {
  if (panel.IsShown() && !panel.showCoroutine.IsRunning() && !panel.claimCoroutine.IsRunning() &&
      panel.collectBtn->interactable())
    panel.ButtonClick();
  return !panel.IsShowingRewards() && !panel.IsShown() && panel.PendingRewardSetCount() == 0;
}

}  // namespace testsupport

#pragma once
// One frame's step of collecting the reward panel as a player would: its
// collect is tapped whenever it takes a tap. True once the panel has
// nothing left to show or pay (RewardPanelDriver.cpp).
//
//   RunUntil([&] { return testsupport::CollectRewardPanel(panel()); }, 60);

#include "tests/support/RewardPanelDriver.h"

namespace testsupport {

bool CollectRewardPanel(game::RewardManager& panel);

}  // namespace testsupport

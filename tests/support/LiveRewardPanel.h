#pragma once
// The reward panel of the running game: the one the UI hub hands out, or null
// when none is built. Out of line, so a test that reads the panel does not
// reach the UI hub's roles.

namespace game {
class RewardManager;
}

namespace testsupport {

game::RewardManager* LiveRewardPanel();

}  // namespace testsupport

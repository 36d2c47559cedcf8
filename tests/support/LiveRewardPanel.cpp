/*
 * Asks the current UI hub on each call; a reward manager of another class also gives null.
 */
#include "tests/support/LiveRewardPanel.h"

#include "game/core/Features/Ui/IUiRewardPanel.h"
#include "game/rewards/RewardPanel/RewardManager.h"

namespace testsupport {

game::RewardManager* LiveRewardPanel() {
  return dynamic_cast<game::RewardManager*>(game::IUiRewardPanel::Current().rewardManager());
}

}  // namespace testsupport

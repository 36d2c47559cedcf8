/*
 * Reports a granted item to its panel; an item without a panel reports nothing.
 */
#include "game/rewards/RewardPanel/IRewardManagerItemType.h"

#include "game/rewards/RewardPanel/RewardManager.h"

namespace game {

void IRewardManagerItemType::NotifyGranted() {
  if (rewardManager) rewardManager->ItemGranted(this);
}

}  // namespace game

#pragma once
// The reward panel's item for a reward value of any kind.

#include <memory>

namespace game {

class IRewardManagerItemType;
class Reward;

// Cash, dice, power-up, album pack, pawn or live-ops item; nothing for none.
std::shared_ptr<IRewardManagerItemType> RewardPanelItemFor(const std::shared_ptr<Reward>& reward);

}  // namespace game

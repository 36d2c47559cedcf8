#pragma once
// One step of the shield-to-dice ladder as the panel draws it: its rewards as
// kind and text, its threshold, whether it was claimed, reached (its arrival
// shown) or is the next one, and the progress toward it.

#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"

namespace game {

struct ShieldToDiceRowRewardData {
  config::RewardItems rewardItem = config::RewardItems::Dice;
  // The dice count, the power-up text or the album type in decimal.
  std::string RewardItemAmount;
};

struct ShieldToDiceRowData {
  std::vector<ShieldToDiceRowRewardData> rewards;
  std::string shieldNeeded;
  bool claimed = false;
  bool arrived = false;
  bool isNext = false;
  float fillAmount = 0;
};

}  // namespace game

#pragma once
// The shield-to-dice event: price, the steps of shield tokens with their rewards, and its schedule.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct ShieldToDiceDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "ShieldToDiceDataSO";

  struct ShieldToDiceData {
    struct ShieldToDiceRowReward {
      int32_t minShieldNeeded = 0;
      RewardList rewards;  // dice, power-up and album rewards
    };

    int32_t price = 0;
    int32_t totalDiceRewardCount = 0;               // shown on the panel
    std::vector<ShieldToDiceRowReward> rowRewards;  // the steps in order
    int32_t purchaseDiceRewardCount = 0;
    int32_t reachCityIndex = 0;  // city level from 0
    int32_t activeDayCount = 0;
    int32_t daysBetweenActivation = 0;
  };

  ShieldToDiceData shieldToDiceData;
};

void ReadFields(ObjectReader& r, ShieldToDiceDataSO& v);

}  // namespace game::config

#pragma once
// The community chest: friends needed, the jackpot's start and growth, the mini-game's steps and
// the bot-chest table.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct CommunityChestDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "CommunityChestDataSO";

  struct StepsInfo {
    int32_t Multiplier = 0;  // jackpot multiplier of the step
    RewardList rewards;      // extra rewards on reaching the step
  };

  // Covers bot-friend counts from minFriendCount to maxFriendCount, excluded.
  struct BotCommunityChest {
    int32_t minFriendCount = 0;
    int32_t maxFriendCount = 0;
    int32_t sessionCount = 0;  // sessions between two rolls
    float rewardChance = 0;    // in [0, 1]
  };

  int32_t minimumFriendCount = 0;
  CashReward initialReward;
  CashReward tileReward;
  std::vector<StepsInfo> stepsData;                   // step 0 first
  std::vector<BotCommunityChest> botCommunityChests;  // rows in rising friend counts
};

void ReadFields(ObjectReader& r, CommunityChestDataSO& v);

}  // namespace game::config

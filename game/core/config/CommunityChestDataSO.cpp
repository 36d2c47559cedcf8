/*
 * Fills the community-chest asset from a reader: the friend minimum and jackpot rewards directly,
 * the steps and bot rows through their own overloads.
 */
#include "game/core/config/CommunityChestDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, CommunityChestDataSO::StepsInfo& v);
void ReadFields(ObjectReader& r, CommunityChestDataSO::BotCommunityChest& v);

void ReadFields(ObjectReader& r, CommunityChestDataSO::StepsInfo& v) {
  // Capitalised unlike the other keys, so keep the string as it is spelled here.
  r.Field("Multiplier", v.Multiplier);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, CommunityChestDataSO::BotCommunityChest& v) {
  r.Field("minFriendCount", v.minFriendCount);
  // Being excluded, a maximum of 5 ends the row at 4 friends, and the next row can start at 5.
  r.Field("maxFriendCount", v.maxFriendCount);
  r.Field("sessionCount", v.sessionCount);
  r.Field("rewardChance", v.rewardChance);
}

void ReadFields(ObjectReader& r, CommunityChestDataSO& v) {
  r.Field("minimumFriendCount", v.minimumFriendCount);
  r.Field("initialReward", v.initialReward);
  r.Field("tileReward", v.tileReward);
  r.Field("stepsData", v.stepsData);
  r.Field("botCommunityChests", v.botCommunityChests);
}

}  // namespace game::config

/*
 * Loads the settings for simulated friends in one pass: the overload for the whole asset takes the
 * lists and the plain numbers, and the nested overloads take the list entries. Nothing is computed
 * or compared here, so limits such as minimum against maximum arrive just as the data gives them.
 */
#include "game/core/config/BotFriendDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

// These overloads are known to this source alone; other code reads the asset through the one
// overload in the header.
void ReadFields(ObjectReader& r, BotFriendDataSO::BotFriendTrigger& v);
void ReadFields(ObjectReader& r, BotFriendDataSO::BotInvitationInfo& v);
void ReadFields(ObjectReader& r, BotFriendDataSO::BotUpgradeProgress& v);
void ReadFields(ObjectReader& r, BotFriendDataSO::InviteReward& v);

// Suggestions and requests are both lists of this record, so a key changed here changes the format
// of both.
void ReadFields(ObjectReader& r, BotFriendDataSO::BotFriendTrigger& v) {
  r.Field("condition", v.condition);
  r.Field("conditionAmount", v.conditionAmount);
  r.Field("friendCount", v.friendCount);
}

void ReadFields(ObjectReader& r, BotFriendDataSO::BotInvitationInfo& v) {
  r.Field("minFriendCount", v.minFriendCount);
  r.Field("maxFriendCount", v.maxFriendCount);
  // The time is in whole hours, while successRate is a fraction, so 0.75 stands for three in four.
  r.Field("responseTimeInHour", v.responseTimeInHour);
  r.Field("successRate", v.successRate);
}

void ReadFields(ObjectReader& r, BotFriendDataSO::BotUpgradeProgress& v) {
  r.Field("chance", v.chance);
  r.Field("extraNetworth", v.extraNetworth);
}

void ReadFields(ObjectReader& r, BotFriendDataSO::InviteReward& v) {
  r.Field("inviteCount", v.inviteCount);
  r.Field("rewards", v.rewards);
}

void ReadFields(ObjectReader& r, BotFriendDataSO& v) {
  r.Field("botFriendSuggestions", v.botFriendSuggestions);
  r.Field("botFriendRequests", v.botFriendRequests);
  r.Field("inviteRewards", v.inviteRewards);
  r.Field("botInvitationInfos", v.botInvitationInfos);
  r.Field("botStartingNetworthMinMultiplier", v.botStartingNetworthMinMultiplier);
  r.Field("botStartingNetworthMaxMultiplier", v.botStartingNetworthMaxMultiplier);
  r.Field("botProgressionAfterUpgradeItems", v.botProgressionAfterUpgradeItems);
  r.Field("botProgressionAfterUpgradeCount", v.botProgressionAfterUpgradeCount);
  r.Field("botProgressionLessThanThreeDaysCount", v.botProgressionLessThanThreeDaysCount);
  // Before three days the bounds are whole net worth amounts; the pair for after three days are
  // float multipliers, so the two pairs can't be swapped.
  r.Field("botProgressionLessThanThreeDaysMinNetworth",
          v.botProgressionLessThanThreeDaysMinNetworth);
  r.Field("botProgressionLessThanThreeDaysMaxNetworth",
          v.botProgressionLessThanThreeDaysMaxNetworth);
  r.Field("botProgressionAfterThreeDaysCount", v.botProgressionAfterThreeDaysCount);
  r.Field("botProgressionAfterThreeDaysMinMultiplier", v.botProgressionAfterThreeDaysMinMultiplier);
  r.Field("botProgressionAfterThreeDaysMaxMultiplier", v.botProgressionAfterThreeDaysMaxMultiplier);
}

}  // namespace game::config

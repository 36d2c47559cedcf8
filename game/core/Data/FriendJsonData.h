#pragma once
// The "FriendInfo" document: bot friends, suggestions and requests, and the
// last replies of the friends, leaderboard and timeline endpoints.

#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/Data/TimelineItemInfo.h"
#include "game/core/config/BotFriendDataSO.h"
#include "platform/json/Json.h"

namespace game::config {

// Saved dictionaries key a bot-friend condition by its name ("EnterDay"); a
// number is read too.
template <typename BasicJsonType>
void to_json(BasicJsonType& j, const BotFriendCondition& condition) {
  j = std::string(EnumName(condition));
}
template <typename BasicJsonType>
void from_json(const BasicJsonType& j, BotFriendCondition& condition) {
  if (j.is_number_integer()) {
    condition = static_cast<BotFriendCondition>(platform::json::ReadNumber<int>(j));
    return;
  }
  const std::string name = j.template get<std::string>();
  auto value = EnumFromName<BotFriendCondition>(name);
  if (!value)
    throw nlohmann::detail::type_error::create(302, "unknown BotFriendCondition " + name, &j);
  condition = *value;
}

}  // namespace game::config

namespace game {

struct FriendJsonData {
  struct BotFriendData {
    // Index of the rival in the rival table.
    int Index = 0;
    // The bot's net worth, compared with the player's XP.
    int Networth = 0;

    BotFriendData() = default;
    BotFriendData(int index, int networth) : Index(index), Networth(networth) {}

    bool operator==(const BotFriendData&) const = default;
  };

  struct BotAddFriendTimeline {
    int Index = 0;
    engine::DateTime FriendshipStartTime;
    // The bot's net worth when the friendship began.
    int Networth = 0;

    bool operator==(const BotAddFriendTimeline&) const = default;
  };

  struct BotCommunityChestTimeline {
    int Index = 0;
    engine::DateTime Date;
    bool rewardClaimed = false;
    int itemId = 0;

    bool operator==(const BotCommunityChestTimeline&) const = default;
  };

  struct InvitedBotData {
    int Index = 0;
    int NetWorth = 0;  // spelled with a capital W, unlike the two above
    // When the bot becomes a friend.
    engine::DateTime AcceptInviteDate;

    bool operator==(const InvitedBotData&) const = default;
  };

  // A newcomer who joined with the player's invite code, reported by the
  // backend once and kept until the invite panel has counted it.
  struct PendingInvitee {
    std::string userName;
    int userIndexAvatar = 0;
    std::string userAvatar;

    bool operator==(const PendingInvitee&) const = default;
  };

  // When the gameplay scene last started; "now" for a new document (Create).
  engine::DateTime LastEnterMoment;
  // Per condition, the amounts of the triggers that have fired; keyed by the
  // condition's name (for example "EnterDay").
  std::map<config::BotFriendCondition, std::vector<int>> BotSuggestionTriggered;
  std::map<config::BotFriendCondition, std::vector<int>> BotRequestTriggered;
  std::vector<int> SuggestedFriendBotIndexes;
  std::vector<int> RequestedFriendBotIndexes;
  std::vector<InvitedBotData> InvitedBots;
  std::vector<BotFriendData> BotFriends;
  std::vector<BotAddFriendTimeline> BotAddFriendTimelines;
  std::vector<BotCommunityChestTimeline> BotCommunityChestTimelines;
  std::vector<OnlinePlayerInfo> OnlineFriends;
  std::vector<OnlinePlayerInfo> GlobalLeaderboard;
  std::vector<TimelineItemInfo> OnlineTimeline;
  bool HasNewTimeline = false;
  bool IsFirstTimeEnter = true;
  std::string InviteCode;
  std::string ServerUserId;
  int FriendsInvitedCount = 0;
  // The server timeline ids whose reward the player has claimed (newest last).
  std::vector<std::string> ClaimedTimelineIds;
  // Newcomers of the game-data pulls not yet counted in FriendsInvitedCount.
  std::vector<PendingInvitee> PendingInvitees;

  // A new document as the feature creates it: LastEnterMoment is `now`.
  static FriendJsonData Create(const engine::DateTime& now) {
    FriendJsonData data;
    data.LastEnterMoment = now;
    return data;
  }

  bool operator==(const FriendJsonData&) const = default;
};

PLATFORM_JSON_RECORD(FriendJsonData::BotFriendData, Index, Networth)
PLATFORM_JSON_RECORD(FriendJsonData::BotAddFriendTimeline, Index, FriendshipStartTime, Networth)
PLATFORM_JSON_RECORD(FriendJsonData::BotCommunityChestTimeline, Index, Date, rewardClaimed, itemId)
PLATFORM_JSON_RECORD(FriendJsonData::PendingInvitee, userName, userIndexAvatar, userAvatar)
PLATFORM_JSON_RECORD(FriendJsonData::InvitedBotData, Index, NetWorth, AcceptInviteDate)
PLATFORM_JSON_RECORD(FriendJsonData, LastEnterMoment, BotSuggestionTriggered, BotRequestTriggered,
                     SuggestedFriendBotIndexes, RequestedFriendBotIndexes, InvitedBots, BotFriends,
                     BotAddFriendTimelines, BotCommunityChestTimelines, OnlineFriends,
                     GlobalLeaderboard, OnlineTimeline, HasNewTimeline, IsFirstTimeEnter,
                     InviteCode, ServerUserId, FriendsInvitedCount, ClaimedTimelineIds,
                     PendingInvitees)

}  // namespace game

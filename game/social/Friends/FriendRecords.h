#pragma once
// The friends endpoints' wire records and the rows the friends panel shows.
// Every wire member is a JSON key of the same name.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/Data/TimelineItemInfo.h"
#include "game/core/GamePlay/Pictures/PlayerPicture.h"
#include "game/rewards/RewardEntity/DiceReward.h"
#include "platform/json/Json.h"

namespace game {

// A real friend request waiting for the player's answer.
struct PendingFriendRequest {
  std::string userId;
  std::string userName;
  int userIndexAvatar = 0;
  std::string userAvatar;
  int netWorth = 0;
  int userPawnIndex = 0;
  // The request's id, used in the accept and decline paths.
  std::string id;

  bool operator==(const PendingFriendRequest&) const = default;
};

PLATFORM_JSON_RECORD(PendingFriendRequest, userId, userName, userIndexAvatar, userAvatar, netWorth,
                     userPawnIndex, id)

struct GetFriendsResponse {
  std::vector<OnlinePlayerInfo> friends;
};
PLATFORM_JSON_RECORD(GetFriendsResponse, friends)

struct GetGlobalLeaderboardData {
  std::vector<OnlinePlayerInfo> global;  // in rank order
  std::string userId;                    // the player's own backend id
};
PLATFORM_JSON_RECORD(GetGlobalLeaderboardData, global, userId)

struct GetGlobalLeaderboardResponse {
  GetGlobalLeaderboardData data;
};
PLATFORM_JSON_RECORD(GetGlobalLeaderboardResponse, data)

struct GetTimelineResponse {
  std::vector<TimelineItemInfo> timeline;
};
PLATFORM_JSON_RECORD(GetTimelineResponse, timeline)

struct PendingFriendRequestResponse {
  std::vector<PendingFriendRequest> friends;
};
PLATFORM_JSON_RECORD(PendingFriendRequestResponse, friends)

// A bot request or suggestion row of the request tab.
struct AddFriendUserInfo {
  std::string Name;
  PlayerPicture Profile;
  int RivalIndex = 0;
  int NetWorth = 0;
  std::string PawnSprite;
  bool isSuggested = false;
};

// A leaderboard row.
struct LeaderboardUserInfo {
  std::string Name;
  std::string RealUserId;  // "" for bots and the player's own row in the friends tab
  PlayerPicture Profile;
  // The backend's name of a real player's own picture, which may still be
  // downloading; "" for bots and the player.
  std::string PictureName;
  int RivalIndex = -1;  // -1 for real players and the player
  int Networth = 0;
  bool IsPlayer = false;
  bool IsFriend = false;
  bool IsInvitePending = false;
  std::string ActivePawn;
  std::function<void()> removeFriend;
  std::function<void()> sendFriendRequest;
};

struct GetInviteCodeResponse {
  std::string code;
};
PLATFORM_JSON_RECORD(GetInviteCodeResponse, code)

struct CodeRequestBody {
  std::string code;
};
PLATFORM_JSON_RECORD(CodeRequestBody, code)

struct ConfirmInviteCodeUserInfo {
  std::string userName;
  int userIndexAvatar = 0;
  std::string userAvatar;
  std::string deviceUniqueId;
};
PLATFORM_JSON_RECORD(ConfirmInviteCodeUserInfo, userName, userIndexAvatar, userAvatar,
                     deviceUniqueId)

struct ConfirmInviteCodeResponse {
  ConfirmInviteCodeUserInfo senderUser;
};
PLATFORM_JSON_RECORD(ConfirmInviteCodeResponse, senderUser)

// A timeline row.
struct ReportInfo {
  std::string Name;
  PlayerPicture Profile;
  std::string PictureName;  // as in LeaderboardUserInfo
  std::string Description;
  std::string Icon;
  std::string TimePassed;
  engine::DateTime Date;
  bool IsGoodNews = false;
  int ItemId = 0;
  bool IsAlreadyClaimed = true;
  // The dice of a chest-help entry; none for the other rows.
  std::shared_ptr<DiceReward> Reward;
  bool OnlineReport = false;
  std::string PawnSprite;
  int NetWorth = 0;
};

}  // namespace game

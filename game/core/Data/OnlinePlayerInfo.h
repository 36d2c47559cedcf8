#pragma once
// A real player as the backend's friends and leaderboard replies give it; kept
// in the "FriendInfo" document.

#include <string>

#include "platform/json/Json.h"

namespace game {

struct OnlinePlayerInfo {
  std::string userId;
  std::string userName;
  // A built-in avatar index, or -1 for the player's own uploaded picture.
  int userIndexAvatar = 0;
  // The name of the uploaded picture.
  std::string userAvatar;
  int netWorth = 0;
  int userPawnIndex = 0;  // a PawnType value

  bool operator==(const OnlinePlayerInfo&) const = default;
};

PLATFORM_JSON_RECORD(OnlinePlayerInfo, userId, userName, userIndexAvatar, userAvatar, netWorth,
                     userPawnIndex)

}  // namespace game

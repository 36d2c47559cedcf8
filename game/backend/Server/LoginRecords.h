#pragma once
// The records of the login, profile-push and game-data-pull exchanges.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace game {

// A newly joined player who used the player's invitation.
struct NewFriendData {
  std::string userName;
  // Built-in avatar index; -1 for an uploaded picture (downloaded by `userAvatar`).
  int32_t userIndexAvatar = 0;
  std::string userAvatar;
  std::string deviceUniqueId;
};
PLATFORM_JSON_RECORD(NewFriendData, userName, userIndexAvatar, userAvatar, deviceUniqueId)

// One kind of pending event, e.g. "add-friend".
struct PullGameDataItem {
  int32_t count = 0;
  std::string type;
  std::vector<NewFriendData> targetUsers;
};
PLATFORM_JSON_RECORD(PullGameDataItem, count, type, targetUsers)

// The reply of GET "/v0/game-data/pull".
struct PullGameDataResponse {
  bool succeed = false;
  std::optional<std::vector<PullGameDataItem>> data;
};
PLATFORM_JSON_RECORD(PullGameDataResponse, succeed, data)

}  // namespace game

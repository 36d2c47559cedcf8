#pragma once
// One entry of the backend's timeline, kept whole in the "FriendInfo" document
// with the two members the client writes (rewardClaimed, itemId).

#include <string>

#include "platform/json/Json.h"

namespace game {

struct TimelineItemInfo {
  // A date-time as the backend writes it; read with the general date parser.
  std::string createdDate;
  // "add-friend" or "community-chest".
  std::string type;
  std::string targetUserName;
  int targetUserIndexAvatar = 0;
  std::string targetUserAvatar;
  int targetUserNetWorth = 0;
  int targetUserPawnIndex = 0;  // a PawnType value
  bool rewardClaimed = false;
  int itemId = 0;
  // The backend's id of the entry: claims are kept by it.
  std::string id;

  bool operator==(const TimelineItemInfo&) const = default;
};

PLATFORM_JSON_RECORD(TimelineItemInfo, createdDate, type, targetUserName, targetUserIndexAvatar,
                     targetUserAvatar, targetUserNetWorth, targetUserPawnIndex, rewardClaimed,
                     itemId, id)

}  // namespace game

#pragma once
// One rent target of the "BoardRentInfo" document: a marker on a colour tile
// showing a rival or an online friend. The rent manager refers to it as
// RentManager::RentInfo.

#include <string>

#include "platform/json/Json.h"

namespace game {

struct RentInfo {
  // The board tile that carries the marker.
  int tileIndex = 0;
  // Index into the rival table (also a bot friend's index); -1 for an online friend.
  int rivalIndex = 0;
  // The online friend's backend user id when rivalIndex is -1; empty otherwise.
  std::string rivalRealFriendId;

  bool operator==(const RentInfo&) const = default;
};

PLATFORM_JSON_RECORD(RentInfo, tileIndex, rivalIndex, rivalRealFriendId)

}  // namespace game

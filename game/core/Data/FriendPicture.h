#pragma once
// What a view shows for a friend or a rival: the uploaded photo by its
// picture name when the player has one (avatar index -1), else a sprite key
// (a built-in avatar's or a bot's). The photo goes through the picture store
// (game/ui/Pictures/OtherPlayerPicture.h); the key stands in meanwhile.

#include <string>

#include "game/core/Data/OnlinePlayerInfo.h"

namespace game {

struct FriendPicture {
  std::string spriteKey;
  std::string pictureName;  // empty: no photo

  bool IsPhoto() const { return !pictureName.empty(); }
  bool Empty() const { return spriteKey.empty() && pictureName.empty(); }
  bool operator==(const FriendPicture&) const = default;

  static FriendPicture FromKey(std::string key) { return {std::move(key), {}}; }
  // A real player's: the photo for avatar index -1, with `avatarKey` (the
  // built-in avatar the index names) as the key.
  static FriendPicture Of(const OnlinePlayerInfo& player, std::string avatarKey) {
    return {std::move(avatarKey), player.userIndexAvatar == -1 ? player.userAvatar : ""};
  }
};

}  // namespace game

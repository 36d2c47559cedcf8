#pragma once
// What the other layers call of `IFriendsController`. Every operation does nothing by default.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/core/Data/FriendPicture.h"
#include "game/core/Data/OnlinePlayerInfo.h"
#include "game/core/config/BotFriendDataSO.h"

namespace game {

class IFriendsController {
 public:
  virtual ~IFriendsController() = default;
  virtual void Initialize() {}
  virtual void CheckBotFriendTrigger(config::BotFriendCondition /*condition*/, int32_t /*amount*/) {
  }
  virtual void InviteFriendsPanelFromAnotherPlace() {}
  // The HUD's friends button.
  virtual void OpenFriendsPanel() {}
  virtual void CheckBotFriendTriggerCash(uint64_t /*amount*/) {}
  // The bot friends grow in net worth when the player builds.
  virtual void UpdateBotFriendNetworthAfterUpgrade() {}
  // A rival's net worth as a bot of the rivals table would have it.
  virtual int32_t CalculateBotNetWorth(int /*rivalIndex*/) { return 0; }
  // The rival indexes of the player's bot friends (the bots' raids draw from them).
  virtual std::vector<int> GetBotFriendsIndexes() { return {}; }
  // The cached real friends (may be none).
  virtual std::vector<OnlinePlayerInfo> GetRealFriends() { return {}; }

  // What the raids' rival draw asks. At least one bot friend or online friend.
  virtual bool HasAnyFriend() { return false; }
  // One friend drawn uniformly: (its rival index, "") for a bot friend,
  // (-1, its user id) for an online friend.
  virtual std::pair<int, std::string> GetRandomFriend() { return {0, ""}; }
  // The name and picture (photo or avatar key) of the online friend with that
  // id; an empty picture (and a logged error) when the friend is not found.
  virtual std::pair<std::string, FriendPicture> GetRealFriendData(const std::string& id);
};

}  // namespace game

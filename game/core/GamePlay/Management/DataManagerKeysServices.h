#pragma once
// What the preference-key accessors need from other features: the gameplay
// HUD's dice display and the player's friends. (Analytics go through the
// facade Vevivediv and IOutsideAnalytics like everywhere else.)
//
// The accessors reach them through one object: the one registered in the
// engine registry (a test that records them, or the wiring of the gameplay
// scene once those features exist), else a fallback that logs the calls it
// cannot make and knows no friends.

#include <string>
#include <utility>

namespace game {

class DataManagerKeysServices {
 public:
  virtual ~DataManagerKeysServices() = default;

  // Refreshes every display of the gameplay HUD that depends on the dice.
  virtual void RefreshDiceDisplay() = 0;

  // At least one bot friend or online friend.
  virtual bool HasAnyFriend() = 0;
  // One friend drawn uniformly: (its rival index, "") for a bot friend,
  // (-1, its user id) for an online friend.
  virtual std::pair<int, std::string> GetRandomFriend() = 0;
  // The name and sprite key of the online friend with that id; an empty
  // sprite when the friend is not found.
  virtual std::pair<std::string, std::string> GetRealFriendData(const std::string& id) = 0;

  // The registered services, else the fallback.
  static DataManagerKeysServices& Current();
};

}  // namespace game

#pragma once
// What the preference-key accessors need from other features: analytics
// reports, the gameplay HUD's dice display and the player's friends.
//
// The accessors reach them through one object: the one registered in the
// engine registry (a test that records them, or the wiring of the gameplay
// scene once those features exist), else a fallback that sends custom events
// to the analytics facade, logs the calls it cannot make and knows no friends.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace game {

class DataManagerKeysServices {
 public:
  virtual ~DataManagerKeysServices() = default;

  // A custom event of the studio analytics, fire-and-forget.
  virtual void SendCustomEvent(const std::string& name, const nlohmann::json& body) = 0;
  // The external user id of the game-analytics service.
  virtual void SetGameAnalyticsUserId(const std::string& id) = 0;
  // The user id of the app-analytics service.
  virtual void SetAppAnalyticsUserId(const std::string& id) = 0;
  // Asks the app-analytics service for its instance id without waiting; the
  // callback gets the id, or nothing and a failure text.
  using InstanceIdCallback =
      std::function<void(std::optional<std::string> instanceId, const std::string& failure)>;
  virtual void RequestAppAnalyticsInstanceId(InstanceIdCallback done) = 0;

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

#include "game/core/GamePlay/Management/DataManagerKeysServices.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {
namespace {

// Stands in while the analytics, the gameplay HUD and the friends feature are
// not running: each report is logged instead of sent, and there are no friends.
class FallbackKeysServices final : public DataManagerKeysServices {
 public:
  void SendCustomEvent(const std::string& name, const nlohmann::json& body) override {
    engine::Log::Info("Analytics custom event not sent (no analytics): ", name, " ", body.dump());
  }
  void SetGameAnalyticsUserId(const std::string& /*id*/) override {
    engine::Log::Info("Game-analytics user id not set (no analytics)");
  }
  void SetAppAnalyticsUserId(const std::string& /*id*/) override {
    engine::Log::Info("App-analytics user id not set (no analytics)");
  }
  void RequestAppAnalyticsInstanceId(InstanceIdCallback done) override {
    if (done) done(std::nullopt, "app analytics is not running");
  }
  void RefreshDiceDisplay() override {}
  bool HasAnyFriend() override { return false; }
  std::pair<int, std::string> GetRandomFriend() override { return {0, ""}; }
  std::pair<std::string, std::string> GetRealFriendData(const std::string& id) override {
    engine::Log::Error("The friend with id ", id, " does not exist");
    return {"", ""};
  }
};

}  // namespace

DataManagerKeysServices& DataManagerKeysServices::Current() {
  if (auto* registered = engine::Registry::Get<DataManagerKeysServices>()) return *registered;
  static FallbackKeysServices fallback;
  return fallback;
}

}  // namespace game

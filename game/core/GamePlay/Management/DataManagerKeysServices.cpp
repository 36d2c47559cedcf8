#include "game/core/GamePlay/Management/DataManagerKeysServices.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/analytics/Vevivediv/Vevivediv.h"

namespace game {
namespace {

// The calls as they are made while no feature has registered its own: custom
// events go to the studio analytics facade; the outside analytics services,
// the gameplay HUD and the friends feature are not reachable from here yet,
// so their calls are logged and there are no friends.
class FallbackKeysServices final : public DataManagerKeysServices {
 public:
  void SendCustomEvent(const std::string& name, const nlohmann::json& body) override {
    Vevivediv::SendCustomEvent(name, body);
  }
  void SetGameAnalyticsUserId(const std::string& /*id*/) override {
    engine::Log::Info("Game-analytics user id not set (no analytics)");
  }
  void SetAppAnalyticsUserId(const std::string& /*id*/) override {
    engine::Log::Info("App-analytics user id not set (no analytics)");
  }
  void RequestAppAnalyticsInstanceId(InstanceIdCallback /*done*/) override {
    // No analytics to ask: nothing answers, as a request that is never
    // answered, rather than a failure of a service that is not there.
    engine::Log::Info("App-analytics instance id not requested (no analytics)");
  }
  void RefreshDiceDisplay() override {
    engine::Log::Debug("Dice display not refreshed (no gameplay HUD)");
  }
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

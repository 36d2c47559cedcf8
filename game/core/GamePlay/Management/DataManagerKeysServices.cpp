#include "game/core/GamePlay/Management/DataManagerKeysServices.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace game {
namespace {

// The calls as they are made while no feature has registered its own: the
// gameplay HUD and the friends feature are not reachable from here yet, so
// their calls are logged and there are no friends.
class FallbackKeysServices final : public DataManagerKeysServices {
 public:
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

#include "game/core/GamePlay/Management/DataManagerKeysServices.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/GamePlay/Management/HubServices.h"

namespace game {
namespace {

// The calls as they are made while no feature has registered its own: the
// dice display goes to the UI hub's bottom bar when the gameplay scene has
// one; the friends feature is not reachable from here yet, so there are no
// friends.
class FallbackKeysServices final : public DataManagerKeysServices {
 public:
  void RefreshDiceDisplay() override {
    if (IBottomGameplayMenu* menu = IUiManager::Current().bottomGameplayMenu()) {
      menu->ShowDice();
    } else {
      engine::Log::Debug("Dice display not refreshed (no gameplay HUD)");
    }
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

// Fuzz target: the saved purchase in flight ("ShopPurchaseInFlight").
// Input: the saved text, as a tampered save would leave it. The shop reads
// it as a start does; a record that reads must save and read back the same,
// and one that does not is dropped rather than read as something else.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Registry.h"
#include "engine/scene/GameObject.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/shop/Shop/ShopPurchaseRecord.h"
#include "platform/fs/AppPaths.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// One engine with a player state store over a scratch store, for the process.
struct World {
  World() {
    paths.dataDir = fuzzsupport::ScratchDir() / "data";
    engine::Registry::Set<platform::AppPaths>(&paths);
    engine::Registry::Set<platform::PlayerPrefs>(&prefs);
    data = engine.CreateGameObject("DataManager")->AddComponent<game::DataManager>();
  }
  engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.virtualTime = true;
    options.seed = 1;
    return options;
  }
  platform::AppPaths paths;
  platform::PlayerPrefs prefs;  // in memory
  engine::Engine engine{Options()};
  game::DataManager* data = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  static World* world = new World();  // kept to the process's end
  platform::PlayerPrefs& prefs = world->data->Prefs();
  prefs.SetString(game::ShopPurchaseRecord::kKey, std::string(fuzzsupport::AsText(data, size)));
  const auto record = game::ShopPurchaseRecord::Load(*world->data);
  if (!record) return 0;
  if (record->purchaseId.empty()) std::abort();  // a purchase is always named
  game::ShopPurchaseRecord::Store(*world->data, record);
  const std::string written = prefs.GetString(game::ShopPurchaseRecord::kKey);
  const auto again = game::ShopPurchaseRecord::Load(*world->data);
  if (!again) std::abort();
  game::ShopPurchaseRecord::Store(*world->data, again);
  if (prefs.GetString(game::ShopPurchaseRecord::kKey) != written) std::abort();
  return 0;
}

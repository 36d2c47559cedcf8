/*
 * Adds the account component and the content-bundle component to the scene, wires both to the
 * process's services and the hub, and returns the bundle component for the boot to finish.
 */
#include "game/backend/BackendBuild.h"

#include "game/backend/Server/APIManager.h"
#include "game/backend/Startup/AddressableManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"

namespace game {

AddressableManager* BuildBackendFeatures(GameplaySceneBuild& build) {
  auto* api = build.Add<APIManager>("APIManager");
  // These must be set before the component's Start runs, or its start sequence skips the login.
  api->UseProcessServices(build.process);
  api->gameManager = &build.hub;

  auto* content = build.Add<AddressableManager>("AddressableManager");
  content->content = build.process.content;
  content->data = DataManager::Instance();
  content->device = build.process.device;
  build.hub.addressableManager = content;
  return content;
}

}  // namespace game

#include "game/backend/BackendBuild.h"

#include "game/backend/Server/APIManager.h"
#include "game/backend/ServerClockStart.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"

namespace game {

void BuildBackendFeatures(GameplaySceneBuild& build) {
  auto* api = build.Add<APIManager>("APIManager");
  api->UseProcessServices(build.process);
  api->gameManager = &build.hub;

  auto* clock = build.Add<ServerClockStart>("ServerClockStart");
  clock->serverTime = build.process.serverTime;
  clock->endpoints = build.process.endpoints;
  clock->apiManager = api;
}

}  // namespace game

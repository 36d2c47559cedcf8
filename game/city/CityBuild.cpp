#include "game/city/CityBuild.h"

#include "game/city/Bot/BotManager.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/BuildScene/BuildingIconManager.h"
#include "game/city/Heist/NextHeistController.h"
#include "game/city/ReportManager.h"
#include "game/city/ShieldManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"

namespace game {

void BuildCityFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  hub.buildAndShutdownCamera = build.Add<BuildAndShutdownCamera>("BuildAndShutdownCamera");
  hub.buildingIconManager = build.Add<BuildingIconManager>("BuildingIconManager");
  hub.botManager = build.Add<BotManager>("BotManager");
  hub.shieldManager = build.Add<ShieldManager>("ShieldManager");
  hub.nextHeistController = build.Add<NextHeistController>("NextHeistController");
  build.ui.report = build.Add<ReportManager>("ReportManager");
}

}  // namespace game

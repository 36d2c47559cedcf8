/*
 * Assembles the city features of the gameplay scene and forwards the bodies of the build, heist
 * and shutdown scenes to their builders. Components are created first and then published through
 * the hub or the scene's ui record, where other features find them. The order matters where one
 * part is handed to the next, as with the camera, the bots and the reports.
 */
#include "game/city/CityBuild.h"

#include "engine/core/Log.h"
#include "game/city/Bot/BotManager.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/BuildScene/BuildSceneBuild.h"
#include "game/city/BuildScene/BuildingIconManager.h"
#include "game/city/BuildScene/CityModelData.h"
#include "game/city/Heist/HeistSceneBuild.h"
#include "game/city/Heist/NextHeistController.h"
#include "game/city/Heist/NextHeistViewBuild.h"
#include "game/city/Map/MapPanelBuild.h"
#include "game/city/Map/MapPanelScript.h"
#include "game/city/Raids/RaidRewardResume.h"
#include "game/city/Reports/ReportManager.h"
#include "game/city/Reports/ReportPanelBuild.h"
#include "game/city/Shield/ShieldManager.h"
#include "game/city/Shutdown/ShutdownSceneBuild.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"
#include "game/core/config/ConfigAssets.h"
#include "game/ui/Hub/RightMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Panels/PanelLoadManager.h"

namespace game {

void BuildCityFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  auto* camera = build.Add<BuildAndShutdownCamera>("BuildAndShutdownCamera");
  hub.buildAndShutdownCamera = camera;
  // The destroyer machine takes the camera by reference, so the camera has to exist by now.
  BuildDestroyerMachine(build.scene, *camera);
  auto* buildingIcons = build.Add<BuildingIconManager>("BuildingIconManager");
  buildingIcons->AttachToBuildButton(build.ui.bottomMenu);
  hub.buildingIconManager = buildingIcons;
  auto* bots = build.Add<BotManager>("BotManager");
  hub.botManager = bots;
  hub.shieldManager = build.Add<ShieldManager>("ShieldManager");
  build.Add<RaidRewardResume>("RaidRewardResume");

  UiManager* ui = UiManager::instance();
  // Stays null when the hub has no panel load manager; the report panel and the next heist view
  // are then given a null parent.
  engine::GameObject* panels =
      hub.panelLoadManager ? hub.panelLoadManager->panelParentTransform : nullptr;
  ReportManager* reports = BuildReportPanel(build.scene, panels);
  // Bots and reports point at each other, so the links are made once both exist.
  reports->botManager = bots;
  bots->reportManager = reports;
  build.ui.report = reports;

  auto* nextHeist = build.Add<NextHeistController>("NextHeistController");
  // The view gets the right menu's heist button, or null when the UI or its menu is absent.
  nextHeist->nextHeistView = BuildNextHeistView(
      build.scene, panels, ui && ui->rightMenu ? ui->rightMenu->nextHeistBtn : nullptr);
  hub.nextHeistController = nextHeist;
  build.ui.map = BuildMapPanel(build.scene, ui ? ui->panelsParent : nullptr);

  // The cities whose content ships with the game have their models at hand.
  if (build.process.assets && build.process.content) {
    // Both art sets are filled from the same content, so either one can serve the shipped cities.
    FillCityArtSlots(build.process.assets->artDataSO, *build.process.content);
    FillCityArtSlots(build.process.assets->artDataSOTest, *build.process.content);
  } else {
    engine::Log::Warning("City content: no configuration or content system; no city is loaded");
  }
}

void BuildBuildScene(engine::Scene& scene, const ProcessServices& process) {
  BuildCityBuildScene(scene, process);
}

void BuildHeistSceneBody(engine::Scene& scene, const ProcessServices& process) {
  BuildHeistScene(scene, process);
}

void BuildShutdownSceneBody(engine::Scene& scene, const ProcessServices& process) {
  BuildShutdownScene(scene, process);
}

}  // namespace game

#include "game/analytics/Integration/AnalyticsBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/analytics/Integration/AnalyticsManager.h"
#include "game/analytics/Integration/AnalyticsSettings.h"
#include "game/analytics/Integration/FirebaseScript.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/analytics/Integration/VevivedivScript.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"

namespace game {

AnalyticsManager* StartAnalyticsServices(engine::Scene& keptScene,
                                         const ProcessServices& services) {
  auto* manager = keptScene.CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  manager->gameAnalytics = services.gameAnalytics;
  manager->appAnalytics = services.appAnalytics;
  manager->sessionRecording = services.sessionRecording;
  manager->device = services.device;
  manager->sessionRecordingProjectKey = SessionRecordingProjectKey();
  manager->GameAnalyticsSection();
  manager->InitializeSmartlook();
  return manager;
}

void BuildAnalyticsFeatures(GameplaySceneBuild& build) {
  build.hub.vevivedivScript = build.Add<VevivedivScript>("VevivedivScript");
  auto* firebase = build.Add<FirebaseScript>("FirebaseScript");
  firebase->appAnalytics = build.process.appAnalytics;
  build.hub.firebaseScript = firebase;
  auto* metrix = build.Add<MetrixEventScript>("MetrixEventScript");
  metrix->attribution = build.process.attribution;
  metrix->gameAnalytics = build.process.gameAnalytics;
  build.hub.metrixEvent = metrix;
}

}  // namespace game

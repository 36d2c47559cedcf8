/*
 * Sets up the analytics components in two stages and hands each the process services it uses.
 * StartAnalyticsServices fills an object kept for the process with the session manager and its two
 * data gatherers, then creates the outside services' manager and runs its two starts.
 * BuildAnalyticsFeatures later adds the gameplay scene's components and publishes them through the
 * build's hub. Services are passed as the pointers found in ProcessServices.
 */
#include "game/analytics/Integration/AnalyticsBuild.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/analytics/Integration/AnalyticsManager.h"
#include "game/analytics/Integration/AnalyticsSettings.h"
#include "game/analytics/Integration/ClickRateDataGatherer.h"
#include "game/analytics/Integration/FirebaseScript.h"
#include "game/analytics/Integration/FrameRateDataGatherer.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/analytics/Integration/VevivedivManager.h"
#include "game/analytics/Integration/VevivedivScript.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/ProcessServices.h"

namespace game {

namespace {

// The studio analytics' session manager, which starts the SDK.
void AddVevivedivManager(engine::Scene& keptScene, const ProcessServices& process) {
  auto* manager = keptScene.CreateGameObject("VevivedivManager")->AddComponent<VevivedivManager>();
  if (const VevivedivSettings* settings = process.vevivedivSettings) {
    manager->m_BaseURL = settings->baseUrl;
    manager->m_SecretKey = settings->secretKey;
    for (std::size_t i = 0; i < settings->probeUrls.size(); ++i)
      manager->probeUrls[i] = settings->probeUrls[i];
  }
  // Runs after the settings' addresses are copied, so a known game server takes slot 4 even when
  // the settings fill it: with five configured probes, the fifth gives way to the server's
  // address.
  if (process.endpoints != nullptr && process.endpoints->HasServer())
    manager->probeUrls[4] = process.endpoints->ServerURL() + "/";
  manager->device = process.device;
  manager->attribution = process.attribution;
  manager->appAnalytics = process.appAnalytics;
  manager->requests = process.requests;
  manager->endpoints = process.endpoints;
  manager->gameObject().AddComponent<ClickRateDataGatherer>();
  // The gatherer writes through a pointer into the manager's own member, so both sit on one
  // object.
  manager->gameObject().AddComponent<FrameRateDataGatherer>()->windows =
      &manager->frameRateDataGatherer;
  // Evaluated at each call, so a later change of the target frame rate shows; with no engine
  // running the text is "1080 x 1920 @ 60Hz".
  manager->resolution = [] {
    const engine::Engine* running = engine::Engine::Current();
    const int rate = running ? running->targetFrameRate() : 60;
    return "1080 x 1920 @ " + std::to_string(rate) + "Hz";
  };
}

}  // namespace

AnalyticsManager* StartAnalyticsServices(engine::Scene& keptScene,
                                         const ProcessServices& services) {
  // The SDK starts before the first scene, so what a scene reports as it
  // starts finds it on its way (or waits for it, when it must arrive).
  AddVevivedivManager(keptScene, services);
  // The services and the project key must be assigned before the two starts below, because each
  // start is skipped when its service pointer is null.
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
  // The concrete pointer is kept so the service can be set before the hub receives the component.
  auto* firebase = build.Add<FirebaseScript>("FirebaseScript");
  firebase->appAnalytics = build.process.appAnalytics;
  build.hub.firebaseScript = firebase;
  auto* metrix = build.Add<MetrixEventScript>("MetrixEventScript");
  metrix->attribution = build.process.attribution;
  metrix->gameAnalytics = build.process.gameAnalytics;
  build.hub.metrixEvent = metrix;
}

}  // namespace game

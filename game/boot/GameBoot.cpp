/*
 * Ties scene names to the functions that fill those scenes, and holds the wiring between
 * subsystems that do not know each other. RegisterGameScenes hands the engine one builder per
 * name, and a builder runs later with the scene it has to fill. The splash is told to go on to the
 * gameplay scene and also knows the trailer, which itself leads to gameplay. The gameplay builder
 * sets up the hub, the currency and scene controllers and the UI first, then passes them to each
 * feature's build function through one shared GameplaySceneBuild. Most builders capture the
 * process by reference, so it has to outlive them.
 */
#include "game/boot/GameBoot.h"

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "game/analytics/Integration/AnalyticsBuild.h"
#include "game/backend/BackendBuild.h"
#include "game/backend/Startup/AddressableManager.h"
#include "game/backend/Startup/SplashSceneBuild.h"
#include "game/backend/Startup/SplashScript.h"
#include "game/backend/Startup/TrailerSceneController.h"
#include "game/board/BoardBuild.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/boot/GameProcess.h"
#include "game/city/BuildScene/CityModelData.h"
#include "game/city/CityBuild.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/core/GamePlay/Management/SceneController.h"
#include "game/events/EventBuild.h"
#include "game/rewards/RewardBuild.h"
#include "game/shop/ShopBuild.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferDataManager.h"
#include "game/social/CommunityChest/CommunityChestBuild.h"
#include "game/social/SocialBuild.h"
#include "game/tournaments/TournamentBuild.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumTimeManager.h"
#include "game/ui/Hub/TopMenu.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/UiBuild.h"

namespace game {
namespace {

constexpr const char* kSplashScene = "Splash";
// This one constant serves the registration, the scene controller, the splash, the trailer and the
// name returned to the caller, so they cannot drift apart.
constexpr const char* kGameplayScene = "Gameplay";
constexpr const char* kTrailerScene = "Trailer";

// The scenes loaded over the board, by the names the scene switcher loads.
// Each is registered with an empty body until its feature is built: the
// switcher gives a scene with nothing in it up, and the player stays on the
// board.
constexpr const char* kBuildScene = "Build";
constexpr const char* kShutdownScene = "ShutDown";
constexpr const char* kHeistScene = "Heist";
constexpr const char* kLevelUpScene = "LevelUp";
constexpr const char* kCommunityChestScene = "CommunityChest";

// Each field gets the same constant that RegisterGameScenes uses. A scene added to the controller
// also needs a registration under its name, or there is no builder behind it.
SceneController* BuildSceneController(engine::Scene& scene) {
  auto* controller = scene.CreateGameObject("SceneController")->AddComponent<SceneController>();
  controller->SceneBoard = SceneField(kGameplayScene);
  controller->SceneBuild = SceneField(kBuildScene);
  controller->SceneShutdown = SceneField(kShutdownScene);
  controller->SceneHeist = SceneField(kHeistScene);
  controller->SceneLevelUp = SceneField(kLevelUpScene);
  controller->SceneCommunityChest = SceneField(kCommunityChestScene);
  return controller;
}

void BuildGameplayScene(engine::Scene& scene, GameProcess& process) {
  auto* hub = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
  // The hub gets its currency manager and scene controller before any feature is built, so a
  // feature can reach both through the hub it is given.
  hub->currencyManager = scene.CreateGameObject("CurrencyManager")->AddComponent<CurrencyManager>();
  hub->sceneController = BuildSceneController(scene);
  UiManager* ui = UiManager::Create(scene);
  // The UI manager has to exist by now, because its slots go into the build data that every call
  // below receives.
  GameplaySceneBuild build{scene, *hub, ui->slots, process.services()};

  // Each subsystem builds its own part: the base lowest layer first, then
  // the board, so the features that decorate it find it built.
  BuildUiFeatures(build);
  // The decoder belongs to the city code; it is handed over as a function here, so the backend
  // part can use it without depending on the city part.
  BuildBackendFeatures(build)->cityModelDecoder = DecodeCityModelSlot;
  BuildAnalyticsFeatures(build);
  BuildRewardFeatures(build);

  BoardSceneParts board = BuildBoardFeatures(build);
  // The board's bottom menu exists only once BuildBoardFeatures has returned, so the UI manager
  // gets its panel here and not at its own creation. The menu is dereferenced without a test, so
  // the board build must supply one.
  ui->boardBottomPanel = &board.bottomGameplayMenu->gameObject();

  BuildCityFeatures(build);
  BuildSocialFeatures(build);
  BuildEventFeatures(build);
  BuildTournamentFeatures(build);
  BuildShopFeatures(build);
}

// The splash, with what it reaches above the backend client: the city model
// decoder, the premium contest's fetch and the online offers' download. The
// outside analytics start with the process (before this scene). The first
// run goes on to the trailer.
void BuildSplash(engine::Scene& scene, GameProcess& process) {
  const ProcessServices& services = process.services();
  SplashSceneParts parts = BuildSplashScene(scene, services, kGameplayScene);
  parts.splash->trailerScene = kTrailerScene;
  // The splash scene gets the same decoder as the gameplay scene, so city models are decoded alike
  // in both.
  parts.addressableManager->cityModelDecoder = DecodeCityModelSlot;
  // The callback captures the process and not the local reference above, which ends with this
  // function; the services are then looked up when the fetch starts.
  parts.splash->getOnlineTournamentPremiumData = [&process](std::function<void(bool)> done) {
    const ProcessServices& services = process.services();
    // Use must come first: it supplies the request handler, endpoints, device and clock that the
    // fetch on the next line relies on. The offers callback below keeps the same order.
    TournamentPremiumTimeManager::Use(services.requests, services.endpoints, services.device,
                                      &process.dataManager().Clock());
    return TournamentPremiumTimeManager::GetOnlineTournamentPremiumData(std::move(done));
  };
  parts.splash->getOnlineOffers = [&process](std::function<void(bool)> done) {
    const ProcessServices& services = process.services();
    OnlineOfferDataManager::Use(services.requests, services.endpoints, services.device,
                                services.serverTime, &process.dataManager());
    // The completion callback is moved on, so done is empty afterwards and must not be called
    // here.
    return OnlineOfferDataManager::GetOnlineOffersIE(std::move(done));
  };
  parts.splash->saveOnlineOffersIfInGameplay = [] {
    OnlineOfferDataManager::SaveDataIfInGameplay();
  };
}

}  // namespace

const char* FirstSceneName() {
  return kSplashScene;
}

std::string RegisterGameScenes(engine::Engine& engine, GameProcess& process) {
  // A scene with nothing in it, for when no game content is wanted.
  engine.scenes().RegisterScene("Blank", [](engine::Scene&) {});
  engine.scenes().RegisterScene(kSplashScene,
                                [&process](engine::Scene& scene) { BuildSplash(scene, process); });
  engine.scenes().RegisterScene(
      kGameplayScene, [&process](engine::Scene& scene) { BuildGameplayScene(scene, process); });
  // The trailer gets the player's preferences and the scene to open next; the preferences are read
  // from the data manager when the scene is built, not at registration.
  engine.scenes().RegisterScene(kTrailerScene, [&process](engine::Scene& scene) {
    BuildTrailerScene(scene, &process.dataManager().Prefs(), kGameplayScene);
  });
  engine.scenes().RegisterScene(kBuildScene, [&process](engine::Scene& scene) {
    BuildBuildScene(scene, process.services());
  });
  engine.scenes().RegisterScene(kShutdownScene, [&process](engine::Scene& scene) {
    BuildShutdownSceneBody(scene, process.services());
  });
  // This builder needs nothing from the process, so it captures nothing.
  engine.scenes().RegisterScene(kCommunityChestScene,
                                [](engine::Scene& scene) { BuildCommunityChestSceneBody(scene); });
  engine.scenes().RegisterScene(kHeistScene, [&process](engine::Scene& scene) {
    BuildHeistSceneBody(scene, process.services());
  });
  // The level-up body already takes just the scene, so the function is registered directly without
  // a lambda.
  engine.scenes().RegisterScene(kLevelUpScene, BuildLevelUpSceneBody);
  // Returns the board, not the splash: a caller can start there directly, while FirstSceneName
  // gives the normal start.
  return kGameplayScene;
}

}  // namespace game

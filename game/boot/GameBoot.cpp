#include "game/boot/GameBoot.h"

#include <filesystem>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/analytics/Integration/VevivedivScript.h"
#include "game/board/Board/BoardScene.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/city/Bot/BotManager.h"
#include "game/city/BuildScene/BuildAndShutdownCamera.h"
#include "game/city/BuildScene/BuildingIconManager.h"
#include "game/city/Heist/NextHeistController.h"
#include "game/city/ReportManager.h"
#include "game/city/ShieldManager.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/HubServices.h"
#include "game/core/config/ConfigAssets.h"
#include "game/events/Album/AlbumController.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "game/events/BuilderBash/BuilderBashController.h"
#include "game/events/CalendarEvent/EventCalendarController.h"
#include "game/events/CashGrab/CashGrabController.h"
#include "game/events/HighRoller/HighRollerController.h"
#include "game/events/LandmarkRush/LandmarkRushController.h"
#include "game/events/RentFrenzy/RentFrenzyController.h"
#include "game/events/RollMatch/RollMatchController.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"
#include "game/rewards/LevelUp/XpManager.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "game/rewards/Survey/SurveyController.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/Shop/ShopSpecialOfferController.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferController.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferController.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankController.h"
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceController.h"
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencySpecialOfferManager.h"
#include "game/social/CommunityChest/CommunityChestController.h"
#include "game/social/Friends/FriendsController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentSingle/TournamentSingleController.h"
#include "platform/content/ContentSystem.h"
#include "platform/fs/AppPaths.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/net/HttpClient.h"
#include "platform/store/AppStore.h"

namespace game {
namespace {

constexpr const char* kGameplayScene = "Gameplay";

// What the whole process shares, kept on the player state store's object:
// the app's folders, the configuration assets, the writer thread that takes
// the durable part of every save off the frame, the HTTP client and the
// content bundles over it (both moved along every frame), the gallery picker
// and the app-store intents.
class GameProcessServices : public engine::Component {
 public:
  platform::AppPaths paths;
  std::shared_ptr<const config::ConfigAssets> assets;
  platform::BackgroundWriter writer;
  platform::net::HttpClient http;
  std::unique_ptr<platform::content::ContentSystem> content;  // after `http`, which it uses
  platform::GalleryPicker gallery;
  platform::AppStore appStore;

 protected:
  void Update() override {
    http.Pump();
    if (content) content->Pump();
  }
  void OnDestroy() override {
    engine::Registry::ClearIf(&http);
    engine::Registry::ClearIf(content.get());
    // The store flushes the writer in its own OnDestroy; the thread itself
    // ends (after finishing its queue) when this component is freed.
    engine::Registry::ClearIf(&paths);
    engine::Registry::ClearIf(&writer);
    engine::Registry::ClearIf(&gallery);
    engine::Registry::ClearIf(&appStore);
  }
};

// The UI hub as far as the gameplay scene has its panels; registered while
// the scene lives.
class GameplayUiLinks : public engine::Component, public IUiManager {
 public:
  ShopManager* shop = nullptr;
  ReportManager* report = nullptr;
  DailyRewardScript* dailyReward = nullptr;
  FinishedCurrencySpecialOfferManager* timelessOffers = nullptr;
  IBottomGameplayMenu* bottomMenu = nullptr;

  ShopManager* shopManager() override { return shop; }
  ReportManager* reportManager() override { return report; }
  DailyRewardScript* dailyRewardScript() override { return dailyReward; }
  FinishedCurrencySpecialOfferManager* finishedCurrencySpecialOfferManager() override {
    return timelessOffers;
  }
  IBottomGameplayMenu* bottomGameplayMenu() override { return bottomMenu; }

 protected:
  void Awake() override { engine::Registry::Set<IUiManager>(static_cast<IUiManager*>(this)); }
  void OnDestroy() override { engine::Registry::ClearIf<IUiManager>(this); }
};

template <typename T>
T* AddFeature(engine::Scene& scene, const char* name) {
  return scene.CreateGameObject(name)->AddComponent<T>();
}

// The player state store, created once for the process with the app's
// folders and the configuration. False when the configuration is broken.
bool EnsurePlayerState(engine::Scene& scene, const BootOptions& options) {
  if (engine::Registry::Get<DataManager>() != nullptr) return true;
  auto loaded = config::LoadConfigAssets(std::filesystem::path(options.assetDir) / "config");
  if (!loaded) {
    engine::Log::Error("Configuration not loaded: ", loaded.error().ToString());
    return false;
  }
  engine::GameObject* object = scene.CreateGameObject("DataManager");
  auto* services = object->AddComponent<GameProcessServices>();
  services->paths.dataDir = options.dataDir;
  services->paths.assetDir = options.assetDir;
  services->assets = std::make_shared<const config::ConfigAssets>(std::move(loaded).value());
  engine::Registry::Set<platform::AppPaths>(&services->paths);
  engine::Registry::Set<platform::BackgroundWriter>(&services->writer);
  // Shipped bundles only: the game names no content server.
  services->content = std::make_unique<platform::content::ContentSystem>(
      platform::content::ContentSystem::DefaultOptions(services->paths), services->http);
  services->content->Start();
  engine::Registry::Set<platform::net::HttpClient>(&services->http);
  engine::Registry::Set<platform::content::ContentSystem>(services->content.get());
  if (options.openUrl) services->appStore.SetUrlOpener(options.openUrl);
  engine::Registry::Set<platform::GalleryPicker>(&services->gallery);
  engine::Registry::Set<platform::AppStore>(&services->appStore);
  auto* data = object->AddComponent<DataManager>();
  data->SetConfigAssets(services->assets);
  // The instance from now on, though it wakes with the rest of the scene.
  engine::Registry::Set<DataManager>(data);
  return true;
}

void BuildGameplayScene(engine::Scene& scene, const BootOptions& options) {
  if (!EnsurePlayerState(scene, options)) {
    scene.engine().Quit();
    return;
  }
  auto* hub = AddFeature<GameManager>(scene, "GameManager");
  hub->currencyManager = AddFeature<CurrencyManager>(scene, "CurrencyManager");

  // Features of the other subsystems, as far as they exist.
  hub->buildAndShutdownCamera = AddFeature<BuildAndShutdownCamera>(scene, "BuildAndShutdownCamera");
  hub->buildingIconManager = AddFeature<BuildingIconManager>(scene, "BuildingIconManager");
  hub->xpManager = AddFeature<XpManager>(scene, "XpManager");
  hub->botManager = AddFeature<BotManager>(scene, "BotManager");
  hub->shieldManager = AddFeature<ShieldManager>(scene, "ShieldManager");
  hub->nextHeistController = AddFeature<NextHeistController>(scene, "NextHeistController");
  hub->mixedOfferController = AddFeature<MixedOfferController>(scene, "MixedOfferController");
  hub->tournamentSingleController =
      AddFeature<TournamentSingleController>(scene, "TournamentSingleController");
  hub->albumController = AddFeature<AlbumController>(scene, "AlbumController");
  hub->quickWinController = AddFeature<QuickWinController>(scene, "QuickWinController");
  hub->surveyController = AddFeature<SurveyController>(scene, "SurveyController");
  hub->eventCalendarController =
      AddFeature<EventCalendarController>(scene, "EventCalendarController");
  hub->friendsController = AddFeature<FriendsController>(scene, "FriendsController");
  hub->communityChestController =
      AddFeature<CommunityChestController>(scene, "CommunityChestController");
  hub->piggyBankController = AddFeature<PiggyBankController>(scene, "PiggyBankController");
  hub->shieldToDiceController = AddFeature<ShieldToDiceController>(scene, "ShieldToDiceController");
  hub->shopSpecialOfferController =
      AddFeature<ShopSpecialOfferController>(scene, "ShopSpecialOfferController");
  hub->onlineOfferController = AddFeature<OnlineOfferController>(scene, "OnlineOfferController");
  hub->boardRushController = AddFeature<BoardRushController>(scene, "BoardRushController");
  hub->tournamentLeaderboardController =
      AddFeature<TournamentLeaderboardController>(scene, "TournamentLeaderboardController");
  hub->rollMatchController = AddFeature<RollMatchController>(scene, "RollMatchController");
  hub->cashGrabController = AddFeature<CashGrabController>(scene, "CashGrabController");
  hub->rentFrenzyController = AddFeature<RentFrenzyController>(scene, "RentFrenzyController");
  hub->highRollerController = AddFeature<HighRollerController>(scene, "HighRollerController");
  hub->LandmarkRushController = AddFeature<LandmarkRushController>(scene, "LandmarkRushController");
  hub->builderBashController = AddFeature<BuilderBashController>(scene, "BuilderBashController");
  hub->tournamentPremiumController =
      AddFeature<TournamentPremiumController>(scene, "TournamentPremiumController");
  hub->vevivedivScript = AddFeature<VevivedivScript>(scene, "VevivedivScript");

  // The board: tiles, pawn, dice, roll button and the board's managers.
  BoardSceneOptions boardOptions;
  boardOptions.content = engine::Registry::Get<platform::content::ContentSystem>();
  BoardSceneParts board = BuildBoardScene(scene, *hub, boardOptions);

  auto* ui = AddFeature<GameplayUiLinks>(scene, "UiManager");
  ui->shop = AddFeature<ShopManager>(scene, "ShopManager");
  ui->report = AddFeature<ReportManager>(scene, "ReportManager");
  ui->dailyReward = AddFeature<DailyRewardScript>(scene, "DailyRewardScript");
  ui->timelessOffers =
      AddFeature<FinishedCurrencySpecialOfferManager>(scene, "FinishedCurrencySpecialOfferManager");
  ui->bottomMenu = board.bottomGameplayMenu;
}

}  // namespace

std::string RegisterGameScenes(engine::Engine& engine, const BootOptions& options) {
  engine.scenes().RegisterScene("Blank", [](engine::Scene&) {});
  engine.scenes().RegisterScene(
      kGameplayScene, [options](engine::Scene& scene) { BuildGameplayScene(scene, options); });
  return kGameplayScene;
}

}  // namespace game

#include "game/boot/GameProcess.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <future>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/analytics/Integration/AnalyticsBuild.h"
#include "game/backend/BackendSettings.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/CheckConnection.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/backend/Server/ServerTime.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/ConfigAssets.h"
#include "game/shop/SpecialOffer/OnlineOffer/OnlineOfferDataManager.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumTimeManager.h"
#include "game/ui/Pictures/PictureBook.h"
#include "platform/content/ContentSystem.h"
#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

class ConfigPreload {
 public:
  explicit ConfigPreload(std::filesystem::path configDir)
      : read_(std::async(std::launch::async,
                         [dir = std::move(configDir)] { return config::LoadConfigAssets(dir); })) {}
  config::ConfigResult<config::ConfigAssets> Take() { return read_.get(); }

 private:
  std::future<config::ConfigResult<config::ConfigAssets>> read_;  // joins when dropped
};

std::shared_ptr<ConfigPreload> GameProcess::ReadConfigInBackground(const std::string& assetDir) {
  return std::make_shared<ConfigPreload>(std::filesystem::path(assetDir) / "config");
}

namespace {

platform::net::HttpClient::Options HttpOptions(const BootOptions& boot) {
  platform::net::HttpClient::Options options;
  options.openLibraryInBackground = boot.openHttpLibraryInBackground;
  return options;
}

}  // namespace

std::unique_ptr<GameProcess> GameProcess::Start(engine::Engine& engine,
                                                const BootOptions& options) {
  auto loaded = options.preloadedConfig
                    ? options.preloadedConfig->Take()
                    : config::LoadConfigAssets(std::filesystem::path(options.assetDir) / "config");
  if (!loaded) {
    engine::Log::Error("Configuration not loaded: ", loaded.error().ToString());
    return nullptr;
  }
  return std::unique_ptr<GameProcess>(new GameProcess(
      engine, options, std::make_shared<const config::ConfigAssets>(std::move(loaded).value())));
}

GameProcess::GameProcess(engine::Engine& engine, const BootOptions& options,
                         std::shared_ptr<const config::ConfigAssets> assets)
    : engine_(engine), http_(HttpOptions(options)) {
  // Pictures are drawn beside the start, not before its first frame.
  PictureBook::Shared().DrawInBackground(true);
  paths_.dataDir = options.dataDir;
  paths_.assetDir = options.assetDir;
  // The shipped bundles, and the backend's content under "/content" (none
  // when the game plays offline).
  const BackendSettings backend = BackendSettings::Load(paths_.dataDir, options.serverUrl);
  content_ = std::make_unique<platform::content::ContentSystem>(
      platform::content::ContentSystem::DefaultOptions(
          paths_, backend.serverUrl.empty() ? std::string() : backend.serverUrl + "/content"),
      http_);
  content_->Start();
  if (options.openUrl) appStore_.SetUrlOpener(options.openUrl);
  share_.SetFolder(paths_.dataDir / "Share");
  if (options.copyToClipboard) share_.SetClipboard(options.copyToClipboard);
  StartOutsideServices(options.appVersion);

  services_.paths = &paths_;
  services_.assets = std::move(assets);
  services_.writer = &writer_;
  services_.http = &http_;
  services_.content = content_.get();
  services_.gallery = &gallery_;
  services_.appStore = &appStore_;
  services_.share = &share_;
  services_.device = device_.get();
  notifications_ = std::make_unique<platform::LocalNotifications>(
      paths_.dataDir, [this] { return engine_.clock().Now(); }, &writer_);
  desktopNotifier_ = std::make_unique<platform::DesktopNotifier>(
      options.desktopNotifications ? platform::DesktopNotifier::Mode::SessionBus
                                   : platform::DesktopNotifier::Mode::LogOnly,
      kGameDisplayName, platform::DesktopNotifier::Reach::WhenAsked);
  // The first tick comes before the first frame is drawn, the second after it.
  busHook_ = engine_.AddFrameHook(engine::FramePhase::BeforeUpdate,
                                  [this, ticks = std::make_shared<int>(0)] {
                                    if (++*ticks < 2) return;
                                    desktopNotifier_->ReachBus();
                                    engine_.RemoveFrameHook(busHook_);
                                    busHook_ = -1;
                                  });
  services_.notifications = notifications_.get();
  services_.desktopNotifier = desktopNotifier_.get();
  // Purchases are confirmed by the player, or as the data folder's settings say.
  purchases_ = std::make_unique<platform::DesktopPurchaseProvider>(
      engine_.mainThread(), paths_.dataDir,
      platform::DesktopPurchaseProvider::ModeFromSettings(paths_.dataDir));
  services_.purchases = purchases_.get();
  services_.desktopPurchases = purchases_.get();
  services_.gameAnalytics = gameAnalytics_.get();
  services_.appAnalytics = appAnalytics_.get();
  services_.attribution = attribution_.get();
  services_.sessionRecording = sessionRecording_.get();

  waitForRequests_ = options.waitForRequestsInVirtualTime && engine_.clock().IsVirtual();
  pumpHook_ = engine_.AddFrameHook(engine::FramePhase::BeforeUpdate, [this] {
    PumpHttp();
    content_->Pump();
  });

  // A tester build's tools, before the player state store that asks for them.
  if (options.testerTools) {
    testerTools_ = *options.testerTools;
    services_.testerTools = &testerTools_;
  }

  // The player state store lives for the process, on an object kept across
  // scene loads; it wakes with its services in place.
  engine_.BeginLifecycleBatch();
  dataManager_ = engine_.scenes()
                     .persistentScene()
                     .CreateGameObject("DataManager")
                     ->AddComponent<DataManager>();
  dataManager_->UseProcessServices(services_);
  engine_.EndLifecycleBatch();
  StoreGameVersion();
  StartBackendClient(backend);
  vevivedivSettings_ = VevivedivSettings::Load(paths_.dataDir, options.analyticsUrl);
  services_.vevivedivSettings = &vevivedivSettings_;

  // The outside analytics start with the process, once the player state is
  // there for their switch and their A/B keys.
  analyticsManager_ = StartAnalyticsServices(engine_.scenes().persistentScene(), services_);
}

void GameProcess::PumpHttp() {
  http_.Pump();
  if (!waitForRequests_) return;
  // Every transfer ends by its own timeout; the bound only guards against a
  // request with none.
  constexpr auto kLongestWait = std::chrono::seconds(60);
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  while (http_.ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) http_.Pump(10);
}

void GameProcess::StartOutsideServices(const std::string& appVersion) {
  platform::DeviceSettings device;
  device.appVersion = appVersion;
  device_ = std::make_unique<platform::DeviceInfo>(paths_.dataDir, device);
  platform::outside::Now now = [this] { return engine_.clock().UtcNow(); };
  // Remote values from the data folder when a file is there, else the shipped ones.
  std::filesystem::path remoteConfig = paths_.dataDir / "RemoteConfig.json";
  if (!std::filesystem::exists(remoteConfig))
    remoteConfig = paths_.assetDir / platform::outside::GameAnalytics::kRemoteConfigAsset;
  gameAnalytics_ =
      std::make_unique<platform::outside::GameAnalytics>(paths_.dataDir, remoteConfig, now);
  appAnalytics_ =
      std::make_unique<platform::outside::AppAnalytics>(engine_.mainThread(), paths_.dataDir, now);
  attribution_ =
      std::make_unique<platform::outside::Attribution>(engine_.mainThread(), paths_.dataDir, now);
  sessionRecording_ = std::make_unique<platform::outside::SessionRecording>(paths_.dataDir, now);
}

void GameProcess::StartBackendClient(const BackendSettings& backend) {
  // The base address is a setting (none: the game plays offline).
  endpoints_ = std::make_unique<ApiEndpoints>(backend.serverUrl);
  requests_ = std::make_unique<ServerRequestHandler>(http_, *dataManager_);
  connection_ = std::make_unique<CheckConnection>(http_, *endpoints_, backend.internetProbeUrls);
  serverTime_ = std::make_unique<ServerTime>(engine_.clock(), *dataManager_, *requests_,
                                             *endpoints_, *device_);
  services_.endpoints = endpoints_.get();
  services_.requests = requests_.get();
  services_.connection = connection_.get();
  services_.serverTime = serverTime_.get();
  services_.tournamentSigningKey = backend.tournamentSigningKey;
  // Other players' pictures come through the pipeline, the name percent-encoded.
  dataManager_->downloadPicture = [this](const std::string& name, auto onSucceeded, auto onFailed) {
    return requests_->GetTexture(ApiEndpoints::Append(endpoints_->DownloadAvatar(), name),
                                 std::move(onSucceeded), std::move(onFailed), true);
  };
}

void GameProcess::StoreGameVersion() {
  // An older install that never stored its version gets an earlier one, so
  // the repairs meant for old installs still run there.
  const std::optional<int> version = GameVersionNumber(device_->AppVersion());
  if (!version) {
    engine::Log::Error("The app version \"", device_->AppVersion(),
                       "\" ends in no number; the game version is not stored");
    return;
  }
  dataManager_->SetCurrentGameVersion(*version);
  dataManager_->SetInstallGameVersion(*version);
}

std::optional<int> GameVersionNumber(std::string_view appVersion) {
  const std::size_t dot = appVersion.rfind('.');
  const std::string_view last =
      dot == std::string_view::npos ? appVersion : appVersion.substr(dot + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), value);
  if (last.empty() || error != std::errc() || end != last.data() + last.size() || value < 0)
    return std::nullopt;
  return value;
}

GameProcess::~GameProcess() {
  engine_.RemoveFrameHook(pumpHook_);
  if (busHook_ >= 0) engine_.RemoveFrameHook(busHook_);
  // The store flushes the writer when it goes; the writer's thread ends
  // (after finishing its queue) when this object is freed.
  engine_.scenes().UnloadEverything();
  // The studio SDK's objects (its hub connection among them) go with the
  // process, before the engine they run on.
  DI::Clear();
  Vevivediv::ResetState();
  // The premium contest's data lives as long as the process.
  TournamentPremiumTimeManager::Reset();
  // So do the online offers' download and its reply.
  OnlineOfferDataManager::Reset();
}

}  // namespace game

#pragma once
// The composition root of the running game: made once, before any scene
// loads, and kept until the program ends. It owns the services the whole
// process shares (folders, configuration, the background writer, HTTP, content
// bundles, the gallery picker, the app-store intents, the device, the
// outside analytics services and the backend client's pipeline, probes and
// clock) and the kept objects of the player state store
// and the outside analytics, and moves HTTP and content along every frame. Scenes
// receive it by reference (through `services()`).
//
// Threading: everything here runs on the main thread; the writer and the HTTP
// client hand their results back to it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/analytics/Integration/AnalyticsSettings.h"
#include "game/core/ProcessServices.h"
#include "platform/device/DeviceInfo.h"
#include "platform/fs/AppPaths.h"
#include "platform/fs/BackgroundWriter.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/net/HttpClient.h"
#include "platform/notify/DesktopNotifier.h"
#include "platform/notify/LocalNotifications.h"
#include "platform/outside/AppAnalytics.h"
#include "platform/outside/Attribution.h"
#include "platform/outside/GameAnalytics.h"
#include "platform/outside/SessionRecording.h"
#include "platform/share/ShareSheet.h"
#include "platform/store/AppStore.h"
#include "platform/store/DesktopPurchaseProvider.h"

namespace engine {
class Engine;
}

namespace platform::content {
class ContentSystem;
}

namespace game {

class AnalyticsManager;
class ApiEndpoints;
class ConfigPreload;
struct BackendSettings;
class CheckConnection;
class DataManager;
class ServerRequestHandler;
class ServerTime;

// The version string of this build of the app.
inline constexpr const char* kAppVersion = "1.0.41";

// The game version of an app version string: the decimal number after its
// last "." ("1.0.41" gives 41); nothing when that part is not a number.
std::optional<int> GameVersionNumber(std::string_view appVersion);

struct BootOptions {
  std::string dataDir;
  std::string assetDir;
  // The app's version string (the device reports it); its last part is the
  // game version the start stores, the install version only once.
  std::string appVersion = kAppVersion;
  // Hands a web address to the system (the desktop's browser): store pages
  // and support links. Without it they are only recorded.
  std::function<bool(const std::string& url)> openUrl;
  // The system clipboard, which a share fills on the desktop; without it a
  // share is only written to the data folder.
  std::function<bool(const std::string& text)> copyToClipboard;
  // The backend's base address from the command line; empty: the data
  // folder's settings decide (BackendSettings).
  std::string serverUrl;
  // The studio analytics server's address from the command line; empty: the
  // data folder's settings decide (VevivedivSettings).
  std::string analyticsUrl;
  // On a virtual clock: game time stands still while a request of the shared
  // HTTP client (backend, connection probes, content) is in flight, up to its
  // timeout, so a reply lands in the same frame every run and a seeded run
  // against a backend replays exactly. The program sets it with --virtual-time.
  bool waitForRequestsInVirtualTime = false;
  // A tester build's tools (none: a release build, with no hidden entry).
  std::optional<TesterToolsSettings> testerTools;
  // Due notifications go to the desktop's notification service (when the
  // session bus has one); otherwise, and headless, they are logged.
  bool desktopNotifications = false;
  // The program's start (a window's or headless): libcurl opens on a thread of
  // its own as the process starts, not on the main thread with the first
  // request of the first frame.
  bool openHttpLibraryInBackground = false;
  // The configuration being read meanwhile (GameProcess::ReadConfigInBackground);
  // none: Start reads it.
  std::shared_ptr<ConfigPreload> preloadedConfig;
};

class GameProcess {
 public:
  // Loads and validates the configuration and starts the services. Nothing
  // (with the reason logged) when the configuration is broken: the game must
  // not start on half a configuration.
  static std::unique_ptr<GameProcess> Start(engine::Engine& engine, const BootOptions& options);
  // Starts reading the configuration under `assetDir` on a thread of its
  // own, for a start that has other work first (opening the window).
  static std::shared_ptr<ConfigPreload> ReadConfigInBackground(const std::string& assetDir);

  // Unloads every scene first, so nothing in a scene outlives the services.
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  const ProcessServices& services() const { return services_; }
  engine::Engine& engine() { return engine_; }
  DataManager& dataManager() { return *dataManager_; }
  platform::GalleryPicker& gallery() { return gallery_; }
  platform::AppStore& appStore() { return appStore_; }

 private:
  GameProcess(engine::Engine& engine, const BootOptions& options,
              std::shared_ptr<const config::ConfigAssets> assets);
  void StartOutsideServices(const std::string& appVersion);
  // The app's version, as the start stores it: the current one every time,
  // the install version once.
  void StoreGameVersion();
  // The request pipeline, the probes and the server clock, over the player
  // state store.
  void StartBackendClient(const BackendSettings& backend);
  // Moves HTTP along; on a virtual clock that waits for requests, blocks
  // until none is in flight.
  void PumpHttp();

  engine::Engine& engine_;
  platform::AppPaths paths_;
  platform::BackgroundWriter writer_;
  platform::net::HttpClient http_;
  std::unique_ptr<platform::content::ContentSystem> content_;  // after `http_`, which it uses
  platform::GalleryPicker gallery_;
  platform::AppStore appStore_;
  platform::ShareSheet share_;
  std::unique_ptr<platform::DeviceInfo> device_;
  std::unique_ptr<platform::LocalNotifications> notifications_;
  std::unique_ptr<platform::DesktopNotifier> desktopNotifier_;
  std::unique_ptr<platform::DesktopPurchaseProvider> purchases_;
  std::unique_ptr<platform::outside::GameAnalytics> gameAnalytics_;
  std::unique_ptr<platform::outside::AppAnalytics> appAnalytics_;
  std::unique_ptr<platform::outside::Attribution> attribution_;
  std::unique_ptr<platform::outside::SessionRecording> sessionRecording_;
  ProcessServices services_;
  DataManager* dataManager_ = nullptr;
  AnalyticsManager* analyticsManager_ = nullptr;
  std::unique_ptr<ApiEndpoints> endpoints_;
  std::unique_ptr<ServerRequestHandler> requests_;
  std::unique_ptr<CheckConnection> connection_;
  std::unique_ptr<ServerTime> serverTime_;
  VevivedivSettings vevivedivSettings_;
  TesterToolsSettings testerTools_;
  int pumpHook_ = -1;
  int busHook_ = -1;  // reaches the desktop's bus once the first frame is drawn
  bool waitForRequests_ = false;
};

}  // namespace game

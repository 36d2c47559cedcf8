#pragma once
// The services the whole process shares, owned by the composition root
// (game/boot's GameProcess) and made before the first scene: every scene, the
// hub and the player state store receive them by reference. They outlive
// every scene.

#include <memory>
#include <string>

namespace platform {
struct AppPaths;
class AppStore;
class ShareSheet;
class BackgroundWriter;
class GalleryPicker;
namespace content {
class ContentSystem;
}
class DesktopNotifier;
class DesktopPurchaseProvider;
class LocalNotifications;
class DeviceInfo;
class PurchaseProvider;
namespace net {
class HttpClient;
}
namespace outside {
class AppAnalytics;
class Attribution;
class GameAnalytics;
class SessionRecording;
}  // namespace outside
}  // namespace platform

namespace game {

namespace config {
struct ConfigAssets;
}
// The backend client (game/backend/Server).
class ApiEndpoints;
class CheckConnection;
class ServerRequestHandler;
class ServerTime;
// The studio analytics SDK's server, key and probe addresses (game/analytics).
struct VevivedivSettings;

// What a tester build sets for its hidden tools: the splash's corner pattern
// that opens the log console (digits 1 to 4: top-left, top-right,
// bottom-right, bottom-left) and the code that opens the tester panel.
struct TesterToolsSettings {
  std::string pattern;
  std::string accessCode;
};

struct ProcessServices {
  const platform::AppPaths* paths = nullptr;
  // The configuration assets, loaded and validated once.
  std::shared_ptr<const config::ConfigAssets> assets;
  // Takes the durable part of every save off the frame.
  platform::BackgroundWriter* writer = nullptr;
  platform::net::HttpClient* http = nullptr;
  platform::content::ContentSystem* content = nullptr;
  platform::GalleryPicker* gallery = nullptr;
  platform::AppStore* appStore = nullptr;
  // The share sheet (on the desktop: a file in the data folder and the clipboard).
  platform::ShareSheet* share = nullptr;
  platform::DeviceInfo* device = nullptr;
  // The local notifications' schedule (kept in the data folder) and the
  // desktop's notification service that shows them when due.
  platform::LocalNotifications* notifications = nullptr;
  platform::DesktopNotifier* desktopNotifier = nullptr;
  // The payment step of in-app purchases, and (on the desktop) the same
  // provider for the confirmation dialog to attach to.
  platform::PurchaseProvider* purchases = nullptr;
  platform::DesktopPurchaseProvider* desktopPurchases = nullptr;
  // The outside analytics services' client libraries.
  platform::outside::GameAnalytics* gameAnalytics = nullptr;
  platform::outside::AppAnalytics* appAnalytics = nullptr;
  platform::outside::Attribution* attribution = nullptr;
  platform::outside::SessionRecording* sessionRecording = nullptr;
  // The backend's addresses (none: offline), the request pipeline, the
  // connectivity probes and the backend's clock.
  const ApiEndpoints* endpoints = nullptr;
  ServerRequestHandler* requests = nullptr;
  CheckConnection* connection = nullptr;
  ServerTime* serverTime = nullptr;
  // The key that signs tournament submissions (a setting; "" when none). Never logged.
  std::string tournamentSigningKey;
  const VevivedivSettings* vevivedivSettings = nullptr;
  // The testers' tools of a tester build; none in a release build, which
  // then has no hidden entry at all.
  const TesterToolsSettings* testerTools = nullptr;
};

}  // namespace game

#pragma once
// The version check of the splash and its panel. GET /v0/version (a plain
// request: no token, no envelope, 5 s) answers which app versions may play:
// below MinVersion the forced panel opens (no later button) and the splash
// never goes on; below MaxVersion the panel offers a later button, once per
// newest version; else nothing shows. Without an answer the last verdict
// ("ForceUpdateRequired") decides. The update button opens the game's store
// page through the app-store intents; a package id from the reply is used
// only when it is well formed.

#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/ui/Panels/BasePanel.h"
#include "platform/json/Json.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}
namespace platform {
class AppStore;
class DeviceInfo;
namespace net {
class HttpClient;
}
}  // namespace platform

namespace game {

class ApiEndpoints;
class DataManager;
class SplashScript;

struct VersionClass {
  int MinVersion = 0;
  int MaxVersion = 0;
  std::string PackageName;
  // Nothing when the text is not such an object (other members are ignored).
  static std::optional<VersionClass> Parse(const std::string& text);
  // The same, of a parsed document.
  static std::optional<VersionClass> Read(const platform::json::Json& json);
};

class UpdatePanel : public BasePanel {
 public:
  static constexpr double CheckVersionTimeout = 5;
  static constexpr const char* kForceUpdateRequiredKey = "ForceUpdateRequired";
  static constexpr const char* kTitle = "نسخه جدید بازی آماده است";
  static constexpr const char* kDescription = "برای ادامه بازی، نسخه جدید را از مایکت دریافت کنید.";

  SplashScript* splashScript = nullptr;
  engine::GameObject* laterBtnGO = nullptr;
  engine::ui::Button* updateBtn = nullptr;
  engine::ui::Button* laterBtn = nullptr;
  engine::ui::Button* licenseBtn = nullptr;
  BasePanel* licensePanelScript = nullptr;

  platform::net::HttpClient* http = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  platform::DeviceInfo* device = nullptr;
  platform::AppStore* appStore = nullptr;
  DataManager* data = nullptr;
  // The game's own package id (a build setting), for an empty or unusable reply.
  std::string ownPackageId = "ir.studio.boardgame";

  std::optional<VersionClass> versionResponse;
  std::string serverPackageName;

  void CheckForUpdate();
  void StopCheckingForUpdate();
  void LaterBtn();
  void OpenAppPageBtn();
  void OpenLicensePanel();

  int ForceUpdateRequired() const;
  void SetForceUpdateRequired(int value);
  bool CheckRunning() const { return checkForUpdateCoroutine.IsRunning(); }

 protected:
  void Start() override;

 private:
  engine::Routine CheckRoutine();
  void ShowForcedPanel();
  void OptionalCase();
  void ReportEnd();

  engine::RoutineHandle checkForUpdateCoroutine;
  engine::RoutineHandle laterClose_;
};

}  // namespace game

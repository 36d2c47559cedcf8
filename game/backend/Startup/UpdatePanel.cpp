/*
 * Asks the server which app versions may play and turns the answer into a forced panel, an
 * optional panel or no panel. CheckForUpdate either decides at once from the stored verdict or
 * starts CheckRoutine, which sends the request, waits for the reply and compares versions. Paths
 * that let the game go on end in ReportEnd, which tells the splash script; ShowForcedPanel does
 * not call it, and that holds the game. A usable answer rewrites the stored verdict for later
 * starts without one.
 */
#include "game/backend/Startup/UpdatePanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Startup/SplashScript.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/json/JsonDocument.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/store/AppStore.h"

namespace game {

std::optional<VersionClass> VersionClass::Parse(const std::string& text) {
  return Read(platform::json::ParseJsonDocument(text).value);
}

std::optional<VersionClass> VersionClass::Read(const platform::json::Json& json) {
  if (!json.is_object()) return std::nullopt;
  VersionClass version;
  // Returns false only for a member that is present but unusable, which makes Read reject the
  // whole object. 3000000000 is refused rather than cut to 32 bits.
  auto integer = [&](const char* field, int& out) {
    const auto it = json.find(field);
    if (it == json.end()) return true;  // missing members keep their defaults
    if (!it->is_number_integer()) return false;
    const auto value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = int(value);
    return true;
  };
  if (!integer("MinVersion", version.MinVersion) || !integer("MaxVersion", version.MaxVersion))
    return std::nullopt;
  if (const auto it = json.find("PackageName"); it != json.end()) {
    // A null name counts as absent and leaves PackageName empty; another non-string type rejects
    // the object.
    if (!it->is_string() && !it->is_null()) return std::nullopt;
    if (it->is_string()) version.PackageName = it->get<std::string>();
  }
  return version;
}

void UpdatePanel::Start() {
  if (updateBtn) updateBtn->onClick.AddListener([this] { OpenAppPageBtn(); });
  if (laterBtn) laterBtn->onClick.AddListener([this] { LaterBtn(); });
  if (licenseBtn) licenseBtn->onClick.AddListener([this] { OpenLicensePanel(); });
}

int UpdatePanel::ForceUpdateRequired() const {
  return data ? data->Prefs().GetInt(kForceUpdateRequiredKey, 0) : 0;
}

void UpdatePanel::SetForceUpdateRequired(int value) {
  if (data == nullptr) return;
  data->Prefs().SetInt(kForceUpdateRequiredKey, value);
  data->Prefs().SaveAsync();
}

void UpdatePanel::ReportEnd() {
  if (splashScript) splashScript->FinishedUpdatePanel();
}

void UpdatePanel::CheckForUpdate() {
  // A null device counts as reachable, so the request is still tried.
  const bool reachable = device == nullptr || device->NetworkReachable();
  if (!reachable || http == nullptr || endpoints == nullptr || !endpoints->HasServer()) {
    // Only a stored 1 opens the panel, so going offline does not lift a forced update.
    if (ForceUpdateRequired() == 1) return ShowForcedPanel();
    return ReportEnd();
  }
  StartCoroutine(checkForUpdateCoroutine, CheckRoutine());
}

void UpdatePanel::StopCheckingForUpdate() {
  StopCoroutine(checkForUpdateCoroutine);
}

engine::Routine UpdatePanel::CheckRoutine() {
  std::optional<platform::net::HttpResponse> reply;
  platform::net::HttpRequest check;
  check.url = endpoints->CheckVersion();
  check.timeoutSeconds = CheckVersionTimeout;
  // Parsed on the HTTP client's worker, off the frame loop.
  check.parseJson = true;
  // The callback writes into reply, which lives in this coroutine's frame. request is declared
  // after reply, so the handle is destroyed first when the frame goes.
  platform::net::RequestHandle request =
      http->Send(std::move(check),
                 [&reply](const platform::net::HttpResponse& response) { reply = response; });
  co_await engine::WaitUntil([&reply] { return reply.has_value(); });
  std::optional<VersionClass> version;
  // A 200 whose JSON is rejected by Read leaves version empty and is handled like a failed
  // request.
  if (reply->status == 200 && reply->error.empty() && reply->json)
    version = VersionClass::Read(reply->json->value);
  if (!version) {
    engine::Log::Warning(
        "Version check: no usable answer (",
        reply->error.empty() ? "status " + std::to_string(reply->status) : reply->error, ")");
    if (ForceUpdateRequired() == 1) {
      ShowForcedPanel();
    } else {
      ReportEnd();
    }
    co_return;
  }
  versionResponse = version;
  // Without data the version is 0, so any positive MinVersion forces the update.
  const int current = data ? data->GetCurrentGameVersion() : 0;
  engine::Log::Info("Version check: app ", current, ", minimum ", version->MinVersion, ", newest ",
                    version->MaxVersion);
  serverPackageName = version->PackageName;
  // With MinVersion 10 and MaxVersion 12, app 9 is forced, 10 and 11 get the offer, and 12 goes
  // on.
  if (current < version->MinVersion) {
    SetForceUpdateRequired(1);
    ShowForcedPanel();
  } else if (current < version->MaxVersion) {
    // Clears an earlier 1, which would otherwise still block a start without an answer.
    SetForceUpdateRequired(0);
    OptionalCase();
  } else {
    SetForceUpdateRequired(0);
    ReportEnd();
  }
}

void UpdatePanel::ShowForcedPanel() {
  engine::Log::Info("Version check: this version must be updated; the game waits");
  if (laterBtnGO) laterBtnGO->SetActive(false);
  if (!IsShown()) OpenPanel();
}

void UpdatePanel::OptionalCase() {
  // LaterBtn stored the newest version put off: after 12, an answer of 12 stays silent and 13 asks
  // again.
  if (data && versionResponse && data->GetLastMaxVersion() >= versionResponse->MaxVersion)
    return ReportEnd();
  // ShowForcedPanel may have hidden the button during an earlier check.
  if (laterBtnGO) laterBtnGO->SetActive(true);
  if (!IsShown()) OpenPanel();
}

void UpdatePanel::LaterBtn() {
  if (data && versionResponse) data->SetLastMaxVersion(versionResponse->MaxVersion);
  ClosePanel();
  // The end is reported only once the panel has finished closing. The lambda takes the panel as a
  // parameter because parameters are copied into the coroutine frame, while captures would die
  // with the temporary lambda.
  StartCoroutine(laterClose_, [](UpdatePanel* self) -> engine::Routine {
    co_await engine::WaitUntil([self] { return !self->IsClosing(); });
    self->ReportEnd();
  }(this));
}

void UpdatePanel::OpenAppPageBtn() {
  if (appStore == nullptr) return;
  // A package id from the reply is used only when it is well formed.
  std::string package = ownPackageId;
  if (!serverPackageName.empty()) {
    if (platform::AppStore::IsValidPackageId(serverPackageName)) {
      package = serverPackageName;
    } else {
      engine::Log::Warning(
          "Version check: the reply's package id is not well formed; the "
          "game's own store page opens");
    }
  }
  if (!appStore->OpenMyketDetails(package))
    engine::Log::Warning("The store page of ", package, " could not be opened");
}

void UpdatePanel::OpenLicensePanel() {
  if (licensePanelScript) licensePanelScript->OpenPanel();
}

}  // namespace game

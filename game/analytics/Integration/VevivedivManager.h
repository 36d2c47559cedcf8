#pragma once
// The studio analytics' session manager: one per process, kept across scene
// loads (a second one destroys itself at once). When it starts it counts the
// launch ("Vevivediv_OfflineSessionCounter"), makes the two providers, starts
// the SDK (Vevivediv::Init), probes the device's connectivity once (the
// network interfaces, then five addresses one after another, 3 s each) and
// reports the session to the attribution service, to the SDK and to the
// app-analytics service; only when the SDK fully started it also reports the
// launch count to the SDK and the session to the game backend
// ("/v0/analytics/session-splash-init", without the bearer token, as the
// backend's contract has it). Focus changes and the quit are reported to the
// SDK; at the quit what was sent is flushed for at most kQuitFlushSeconds.
//
// Nothing waits for it: the game plays on while it runs, with or without a
// server.

#include <array>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/AnalyticsFeatures.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace platform {
class DeviceInfo;
namespace outside {
class AppAnalytics;
class Attribution;
}  // namespace outside
}  // namespace platform

namespace game {

class ApiEndpoints;
class ServerRequestHandler;
class VevivedivDeviceInfoProviderImpl;
class VevivedivInfoProviderImpl;

class VevivedivManager : public engine::Component, public IVevivedivManager {
 public:
  static constexpr const char* kOfflineSessionCounterKey = "Vevivediv_OfflineSessionCounter";
  static constexpr double kProbeTimeoutSeconds = 3;
  static constexpr double kQuitFlushSeconds = 2;

  // The six connectivity results of a launch: NI, then URL1 to URL5.
  struct ProbeResults {
    std::string NI;
    std::array<std::string, 5> urls;
  };

  // Settings, set before the component starts.
  std::string m_BaseURL;
  std::string m_SecretKey;  // never logged
  // URL1 to URL5 of the probes (URL5: the game backend's host).
  std::array<std::string, 5> probeUrls;
  VevivedivInitOptions sdkOptions;
  // The process's services (any may be missing: what needs it is skipped).
  platform::DeviceInfo* device = nullptr;
  platform::outside::Attribution* attribution = nullptr;
  platform::outside::AppAnalytics* appAnalytics = nullptr;
  ServerRequestHandler* requests = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  // The screen's "width x height @ rate Hz".
  std::function<std::string()> resolution;

  // The live manager, or none.
  static VevivedivManager* Instance();
  const std::string& SecretKey() const { return m_SecretKey; }
  // The stored analytics user id (empty when the SDK never authenticated).
  std::string GetUserId() override;

  // The three per-launch connectivity reports.
  engine::Routine RegisterSessionToMetrix(ProbeResults probes);
  void RegisterSessionToGameAnalytics(const ProbeResults& probes);
  void RegisterSessionToFirebase(const ProbeResults& probes);
  // Posts {"vevivedivId", "deviceUniqueId"} to the game backend.
  void MarvidelSessionInit();

  // "o" for "OK", "f" for "Forbidden", "e" for an exception, else "u".
  static char ProbeLetter(const std::string& result);
  // NI's first character and the letters of URL1 to URL4.
  static std::string Combined(const ProbeResults& probes);
  // NI's first character and the letters of URL1 to URL5.
  static std::string ConnStatText(const ProbeResults& probes);

  // The launch count of this process (0 before the start counted it).
  int launchCount() const { return launchCount_; }
  // True once the start sequence has run to its end.
  bool startSequenceDone() const { return startSequenceDone_; }
  const std::shared_ptr<VevivedivInfoProviderImpl>& infoProvider() const { return m_InfoProvider; }

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  engine::Routine StartSequence();
  std::string UtcText() const;

  std::shared_ptr<VevivedivInfoProviderImpl> m_InfoProvider;
  std::shared_ptr<VevivedivDeviceInfoProviderImpl> m_DeviceInfoProvider;
  bool duplicate_ = false;
  bool quitDone_ = false;
  bool startSequenceDone_ = false;
  int launchCount_ = 0;
};

}  // namespace game

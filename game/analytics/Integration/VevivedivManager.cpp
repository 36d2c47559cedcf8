/*
 * Runs the process's analytics session from the launch count to the flush at quit. Awake claims
 * the registry entry or marks the object a duplicate; Start then launches StartSequence, which
 * builds the providers, waits for the SDK and the probes, and hands one set of probe results to
 * the three connectivity reports. Reports that come before the SDK accepts them wait in a queue
 * that Update empties. The duplicate_ flag keeps a second manager from starting or ending a
 * session and from clearing the first one's registry entry.
 */
#include "game/analytics/Integration/VevivedivManager.h"

#include <exception>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/analytics/Integration/AnalyticsDeviceId.h"
#include "game/analytics/Integration/AnalyticsManager.h"
#include "game/analytics/Integration/VevivedivDeviceInfoProviderImpl.h"
#include "game/analytics/Integration/VevivedivInfoProviderImpl.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/outside/AppAnalytics.h"
#include "platform/outside/Attribution.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/INetworkDataHandler.h"

namespace game {
namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// "GAEventsActive" as stored (absent: 1); a release build reads 1.
int GAEventsActive() {
  DataManager* data = DataManager::Instance();
  return data ? data->TesterSwitch(AnalyticsManager::kGAEventsActiveKey, 1) : 1;
}

// Waits in a routine until the task has finished.
template <typename T>
engine::WaitForCondition Finished(const Task<T>& task) {
  // The task is captured by value, so the condition keeps its own copy while the routine is
  // suspended. The wait says nothing about success; the caller looks at the task afterwards.
  return engine::WaitUntil([task] { return task.IsDone(); });
}

std::string OrNull(const std::string& text) {
  return text.empty() ? "null" : text;
}

}  // namespace

VevivedivManager* VevivedivManager::Instance() {
  // The registry holds the interface, so the cast gives null both when nothing is registered and
  // when another implementation is. Callers must check the result.
  return dynamic_cast<VevivedivManager*>(engine::Registry::Get<IVevivedivManager>());
}

void VevivedivManager::Awake() {
  IVevivedivManager* live = engine::Registry::Get<IVevivedivManager>();
  // Comparing with this lets a manager that is already registered pass, instead of destroying
  // itself as its own duplicate.
  if (live != nullptr && live != this) {
    // The first manager's providers and counters stay in force.
    duplicate_ = true;
    // The flag is set before this call because callbacks may still arrive until the object is
    // gone, and OnDestroy reads it.
    engine().Destroy(&gameObject());
    return;
  }
  engine::Registry::Set<IVevivedivManager>(this);
  engine().DontDestroyOnLoad(&gameObject());
}

void VevivedivManager::Start() {
  if (duplicate_) return;
  StartCoroutine(StartSequence());
}

// Runs the report at once, on the caller's stack, if the SDK accepts it, and otherwise queues it
// for Update. An exception from an immediate report reaches the caller, while one from a queued
// report is caught and logged in Update. Whatever the report captures must stay valid until it
// runs.
void VevivedivManager::WhenSdkAccepts(std::function<void()> send) {
  if (!send) return;
  if (Vevivediv::Accepts()) {
    send();
    return;
  }
  if (duplicate_) return;
  // The limit keeps the queue from growing without end if the SDK never accepts. The newest report
  // is the one dropped; those already waiting keep their place.
  if (waiting_.size() >= kMaxWaitingReports) {
    engine::Log::Warning("Vevivediv: ", kMaxWaitingReports,
                         " reports already wait for the SDK; this one is dropped");
    return;
  }
  waiting_.push_back(std::move(send));
}

void VevivedivManager::Update() {
  if (waiting_.empty() || !Vevivediv::Accepts()) return;
  // Taken out first: a report may ask for another.
  std::vector<std::function<void()>> reports;
  // A report that calls WhenSdkAccepts may append to waiting_, which would invalidate the loop's
  // iterators if the loop ran over that vector.
  reports.swap(waiting_);
  for (const auto& report : reports) {
    // The try is inside the loop so that one failing report does not cost the ones after it. A
    // failed report has already left the queue and is not tried again.
    try {
      report();
    } catch (const std::exception& error) {
      engine::Log::Error("Vevivediv: a waiting report failed: ", error.what());
    }
  }
}

void VevivedivManager::OnDestroy() {
  if (!duplicate_) engine::Registry::ClearIf<IVevivedivManager>(this);
}

std::string VevivedivManager::UtcText() const {
  return VevivedivInfoProviderImpl::DateText(engine().clock().UtcNow());
}

std::string VevivedivManager::GetUserId() {
  // Before StartSequence has made the provider, the same key is read straight from the player's
  // preferences, so an id from an earlier launch is available early.
  if (m_InfoProvider) return m_InfoProvider->StoredUserId();
  DataManager* data = DataManager::Instance();
  return data ? data->Prefs().GetString(VevivedivInfoProviderImpl::kUserIdKey, "") : "";
}

// The order matters: Init needs both providers, and the reports need the SDK's status flags and
// the probe results. A standard exception ends the remaining steps but still sets
// startSequenceDone_, while the two early exits for missing services leave it false.
engine::Routine VevivedivManager::StartSequence() {
  try {
    DataManager* data = DataManager::Instance();
    if (data == nullptr) {
      engine::Log::Error("Vevivediv: no player state; the analytics session is not started");
      co_return;
    }
    // An absent key counts as 0, so the first launch stores 1. The count is saved before any
    // network work, so launches without a connection are counted too.
    launchCount_ = data->Prefs().GetInt(kOfflineSessionCounterKey, 0) + 1;
    data->Prefs().SetInt(kOfflineSessionCounterKey, launchCount_);
    data->Prefs().Save();

    if (device == nullptr) {
      engine::Log::Error("Vevivediv: no device information; the analytics session is not started");
      co_return;
    }
    m_InfoProvider = std::make_shared<VevivedivInfoProviderImpl>(
        data->Prefs(), device->AppVersion(),
        [] {
          // The manager is looked up when the key is asked for. Capturing this instead would leave
          // a dangling pointer if the SDK kept the provider longer than the manager lives.
          VevivedivManager* live = Instance();
          return live ? live->SecretKey() : std::string();
        },
        [] { return engine::Engine::Current()->clock().UtcNow(); });
    m_DeviceInfoProvider = std::make_shared<VevivedivDeviceInfoProviderImpl>(*device, resolution);

    Task<> init = Vevivediv::Init(m_BaseURL, m_InfoProvider, m_DeviceInfoProvider, sdkOptions);
    // The outcome of Init is not examined here; the flags logged next tell how far it came, and
    // the probes run in either case.
    co_await Finished(init);
    engine::Log::Info(
        "[Vevivediv] Status: IsAuthenticated:", TrueFalse(Vevivediv::IsAuthenticated),
        ", IsAllowedToRunByConfiguration:", TrueFalse(Vevivediv::IsAllowedToRunByConfiguration),
        ", IsConnected:", TrueFalse(Vevivediv::IsConnected),
        ", IsRunning:", TrueFalse(Vevivediv::IsRunning));

    ProbeResults probes;
    probes.NI = TrueFalse(Vevivediv::CheckConnStatusFromNetworkInterface());
    for (std::size_t i = 0; i < probes.urls.size(); ++i) {
      // One probe starts only after the previous one has finished, so five timeouts of 3 s add
      // about 15 s before the session is reported.
      Task<std::string> probe = Vevivediv::CheckConnStatusWithHttpClient(
          probeUrls[i], engine::TimeSpan::FromSeconds(kProbeTimeoutSeconds));
      co_await Finished(probe);
      // A failed probe is replaced by a text containing "Exception", which ProbeLetter turns into
      // 'e'.
      probes.urls[i] = probe.IsFaulted() ? "Exception:Exception:the probe failed" : probe.Result();
    }

    co_await RegisterSessionToMetrix(probes);
    RegisterSessionToGameAnalytics(probes);
    RegisterSessionToFirebase(probes);

    // What follows needs an SDK that is fully up, so a single false flag skips it, the backend
    // post included.
    if (Vevivediv::IsAuthenticated && Vevivediv::IsAllowedToRunByConfiguration &&
        Vevivediv::IsConnected && Vevivediv::IsRunning) {
      Task<engine::DateTime> installed = m_InfoProvider->GetInstallationDate();
      co_await Finished(installed);
      engine::Log::Info("[Vevivediv]: InstallationDateUTC ",
                        VevivedivInfoProviderImpl::DateText(installed.Result()));
      // Result is read without waiting because this provider returns tasks that are already
      // finished.
      const std::string sdkVersion = m_InfoProvider->GetSDKVersion().Result();
      engine::Log::Info("[Vevivediv]: CurrentSDKVersion ", sdkVersion);
      engine::Log::Info("[Vevivediv]: reviousSDKVersion ",
                        m_InfoProvider->GetPreviousSDKVersion().Result());
      Task<> stored = m_InfoProvider->SetSDKVersion(m_InfoProvider->GetSDKVersion().Result());
      co_await Finished(stored);
      engine::Log::Info("VevivedivOfflineSessionCounter: ", launchCount_);
      Task<> counted =
          Vevivediv::SendCustomEvent("OfflineSessionCounter", {{"Count", launchCount_}});
      co_await Finished(counted);
      MarvidelSessionInit();
    }
  } catch (const std::exception& error) {
    engine::Log::Error("Vevivediv: the analytics session start stopped: ", error.what());
  }
  startSequenceDone_ = true;
}

// Takes the results by value, so the coroutine owns its copy for as long as it runs. With the
// switch at 0 it ends before building or logging anything.
engine::Routine VevivedivManager::RegisterSessionToMetrix(ProbeResults probes) {
  if (GAEventsActive() == 0) co_return;
  const std::string userId = m_InfoProvider ? m_InfoProvider->StoredUserId() : "";
  const std::string sessionId = m_InfoProvider ? m_InfoProvider->GetSessionId().Result() : "";
  std::vector<std::pair<std::string, std::string>> attributes = {
      {"VevivedivUserId", OrNull(userId)},
      {"VevivedivSessionId", OrNull(sessionId)},
      {"CreationDateInClient", UtcText()},
      {"VevivedivConnStatus_NI", probes.NI},
  };
  // Names count from 1 and the array from 0, so urls[0] becomes "VevivedivConnStatus_URL1" and
  // urls[4] becomes "VevivedivConnStatus_URL5".
  for (std::size_t i = 0; i < probes.urls.size(); ++i)
    attributes.emplace_back("VevivedivConnStatus_URL" + std::to_string(i + 1), probes.urls[i]);
  attributes.emplace_back("AppVersion", OrNull(device ? device->AppVersion() : ""));
  attributes.emplace_back("VevivedivSDKVersion", OrNull(Vevivediv::SDK_VERSION));
  // Six flags joined by underscores in a fixed order. Authenticated and allowed, but neither
  // connected nor running, with init complete and no exception, gives
  // "True_True_False_False_True_False".
  attributes.emplace_back("VevivedivStatus",
                          std::string(TrueFalse(Vevivediv::IsAuthenticated)) + "_" +
                              TrueFalse(Vevivediv::IsAllowedToRunByConfiguration) + "_" +
                              TrueFalse(Vevivediv::IsConnected) + "_" +
                              TrueFalse(Vevivediv::IsRunning) + "_" +
                              TrueFalse(Vevivediv::IsInitComplete) + "_" +
                              TrueFalse(Vevivediv::IsExceptionOccuredInInit));
  // Logged before the service is checked, so the attributes can be read in the log even when there
  // is nowhere to send them. The ordered JSON type keeps them in the order they were added.
  nlohmann::ordered_json logged = nlohmann::ordered_json::object();
  for (const auto& [name, value] : attributes) logged[name] = value;
  engine::Log::Info(logged.dump());
  if (attribution == nullptr) {
    engine::Log::Warning("No attribution service; the session's connectivity is not reported");
    co_return;
  }
  attribution->NewEvent("panzg", attributes);
}

// Goes to the studio's SDK whatever the value of "GAEventsActive"; that switch governs the reports
// to the other two services.
void VevivedivManager::RegisterSessionToGameAnalytics(const ProbeResults& probes) {
  Vevivediv::SendCustomEvent("VevivedivConnStatus", {{"Combined", Combined(probes)}});
}

void VevivedivManager::RegisterSessionToFirebase(const ProbeResults& probes) {
  const bool active = GAEventsActive() == 1;
  if (active && appAnalytics) appAnalytics->LogEvent("tvrnx_session", {{"utc", UtcText()}});
  // The text is built and logged in every case; only the two events depend on the switch and on
  // the service being present.
  const std::string text = ConnStatText(probes);
  engine::Log::Info(text);
  if (active && appAnalytics) appAnalytics->LogEvent("tvrnx_conn_stat", {{"conn_stat", text}});
}

void VevivedivManager::MarvidelSessionInit() {
  VevivedivManager* live = Instance();
  std::string id = live ? live->GetUserId() : "";
  // A player without a stored id is posted as "empty", so the field is never blank.
  if (id.empty()) id = "empty";
  if (requests == nullptr || endpoints == nullptr) {
    engine::Log::Warning("No backend client; the analytics session is not posted");
    return;
  }
  nlohmann::ordered_json body = {
      {"vevivedivId", id},
      {"deviceUniqueId",
       device ? AnalyticsDeviceId(device->DeviceUniqueIdentifier()) : std::string()}};
  // Started as a coroutine of its own, so StartSequence does not wait for the backend and can
  // finish before the request does.
  StartCoroutine(
      requests->PostRequest(endpoints->SessionSplashInit(), body.dump(), nullptr, nullptr, false));
}

void VevivedivManager::OnApplicationFocus(bool /*hasFocus*/) {
  if (duplicate_) return;
  // Gaining and losing focus send the same event with an empty body.
  Vevivediv::SendCustomEvent("Session/Focus", VevivedivMap::object());
}

void VevivedivManager::OnApplicationQuit() {
  if (duplicate_ || quitDone_) return;
  // Set before the work, so a second quit callback sends nothing again even if the first one was
  // stopped by an exception.
  quitDone_ = true;
  try {
    // Handed to the connection at once while it is up.
    Vevivediv::SendCustomEvent("Session/End", VevivedivMap::object());
    if (GAEventsActive() == 1) {
      const std::string userId = m_InfoProvider ? m_InfoProvider->StoredUserId() : "";
      const std::string sessionId = m_InfoProvider ? m_InfoProvider->GetSessionId().Result() : "";
      if (attribution)
        attribution->NewEvent("stkra", {{"VevivedivUserId", userId},
                                        {"VevivedivSessionId", sessionId},
                                        {"CreationDateInClient", UtcText()}});
      if (appAnalytics) appAnalytics->LogEvent("tvrnx_session_end", {{"utc", UtcText()}});
    }
    engine::Log::Info("Registering session end events DONE.");
    // The process ends next: what was sent gets a bounded moment to leave,
    // then the hub connection ends as its protocol says.
    if (DI::Has<INetworkDataHandler>()) {
      // Stop comes after the sends above so that its bounded wait covers them; an event added to
      // this method belongs before it.
      if (auto transport = DI::Get<INetworkDataHandler>()) transport->Stop(kQuitFlushSeconds);
    }
  } catch (const std::exception& error) {
    engine::Log::Error("Vevivediv: the session end stopped: ", error.what());
  }
}

// The two exact texts are tested first, then "Exception" anywhere in the text. So
// "Exception:Exception:the probe failed" gives 'e', while "NotFound" and an empty result both give
// 'u'.
char VevivedivManager::ProbeLetter(const std::string& result) {
  if (result == "OK") return 'o';
  if (result == "Forbidden") return 'f';
  if (result.find("Exception") != std::string::npos) return 'e';
  return 'u';
}

// With NI "True" and URL1 to URL4 answering "OK", "OK", "Forbidden" and "NotFound", the result is
// "Toofu". The bound of 4 leaves URL5 out on purpose; ConnStatText includes it.
std::string VevivedivManager::Combined(const ProbeResults& probes) {
  // substr(0, 1) of an empty string is empty and does not throw, so a missing NI only makes the
  // text one character shorter.
  std::string text = probes.NI.substr(0, 1);
  for (std::size_t i = 0; i < 4; ++i) text += ProbeLetter(probes.urls[i]);
  return text;
}

// For the probes that give "Toofu" in Combined, a URL5 that ended in an exception makes this
// "Toofue".
std::string VevivedivManager::ConnStatText(const ProbeResults& probes) {
  std::string text = probes.NI.substr(0, 1);
  for (const std::string& result : probes.urls) text += ProbeLetter(result);
  return text;
}

}  // namespace game

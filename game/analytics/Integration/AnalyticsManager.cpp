/*
 * Connects the game's IOutsideAnalytics calls to the game-analytics, app-analytics and
 * session-recording services, any of which may be absent. Awake registers the manager; the two
 * start methods then need the service pointers already set. Starting game analytics also hooks up
 * remote configuration, whose values flow through kRemoteKeys into DataManager's setters. The
 * outside-reporting switch is asked by the game-analytics start and before a user id goes to the
 * session recording, while the plain event methods check only that their service exists.
 */
#include "game/analytics/Integration/AnalyticsManager.h"

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/analytics/Integration/AnalyticsDeviceId.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/outside/AppAnalytics.h"
#include "platform/outside/GameAnalytics.h"
#include "platform/outside/SessionRecording.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

// Each row holds the remote key, its default text, the DataManager setter that stores the value
// and the name used in the log, which can differ from the key ("testMega" is logged as
// "MegaHeist"). A default must itself be a whole number, because OnRemoteConfigsUpdate parses it
// as the fallback and uses the result unchecked.
const AnalyticsManager::RemoteKey AnalyticsManager::kRemoteKeys[8] = {
    {"testOffer", "1", &DataManager::SetFinishedCurrencySpecialOffer, "testOffer"},
    {"EndlessOffer", "0", &DataManager::SetTestEndlessOffer, "EndlessOffer"},
    {"testMega", "1", &DataManager::SetTestMegaHeist, "MegaHeist"},
    {"boardcity2", "0", &DataManager::SetTestBoardCity, "boardcity2"},
    {"aatest1", "0", &DataManager::SetTestAA, "aatest1"},
    {"cityorder_1", "0", &DataManager::SetTestCityOrder, "cityorder_1"},
    {"spcljmp", "0", &DataManager::SetTestSpecialJump, "spcljmp"},
    {"ldrbrd_tiers", "0", &DataManager::SetTestBotDifficulty, "ldrbrd_tiers"},
};

// The first manager to wake keeps the registration; a later one leaves it alone.
void AnalyticsManager::Awake() {
  if (engine::Registry::Get<IOutsideAnalytics>() == nullptr)
    engine::Registry::Set<IOutsideAnalytics>(this);
}

// The listener captures this manager, so it has to be removed before the manager goes. An id of 0
// means none was added. ClearIf is given this manager because Awake may have left another one
// registered.
void AnalyticsManager::OnDestroy() {
  if (gameAnalytics && remoteListener_ != 0)
    gameAnalytics->RemoveRemoteConfigsListener(remoteListener_);
  remoteListener_ = 0;
  engine::Registry::ClearIf<IOutsideAnalytics>(this);
}

// Reporting counts as active while there is no DataManager; once there is one, only a switch value
// of 0 turns it off.
bool AnalyticsManager::OutsideReportingActive() {
  DataManager* data = DataManager::Instance();
  return data == nullptr || data->TesterSwitch(kGAEventsActiveKey, 1) != 0;
}

// Accepts text that is entirely one int, apart from surrounding spaces: " +12 " gives 12, while
// "", "12abc", "1.5" and a number too large for int give nullopt.
std::optional<int> AnalyticsManager::ParseWholeNumber(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars takes no leading plus sign, so it is stepped over here.
  if (begin < end && text[begin] == '+') ++begin;
  int value = 0;
  auto [stop, error] = std::from_chars(text.data() + begin, text.data() + end, value);
  // from_chars stops quietly at the first character it can't use, so the stop position must be
  // compared with the end; for "12abc" it stops at the "a".
  if (error != std::errc() || stop != text.data() + end || begin == end) return std::nullopt;
  return value;
}

// ---- the game-analytics start ------------------------------------------------------------

void AnalyticsManager::GameAnalyticsSection() {
  if (gameAnalytics == nullptr) {
    engine::Log::Warning("No game-analytics service; its start is skipped");
    return;
  }
  // With reporting off, this returns before Initialize, so no listener is added and no remote
  // value is applied from here.
  if (!OutsideReportingActive()) {
    // Dropped, not kept for later.
    gameAnalytics->SetEnabledEventSubmission(false);
    return;
  }
  gameAnalytics->SetEnabledEventSubmission(true);
  gameAnalytics->Initialize();
  // The id check keeps a repeated start from adding a second listener.
  if (remoteListener_ == 0)
    remoteListener_ = gameAnalytics->AddRemoteConfigsListener([this] { OnRemoteConfigsUpdate(); });
  gameAnalytics->SetCustomDimension01(kStoreDimension);
  // Covers values that are ready already; if they are not, this call returns at once and the
  // listener applies them later.
  OnRemoteConfigsUpdate();
  DataManager* data = DataManager::Instance();
  // Without a DataManager there is no game clock and the hour is reported as 0. The hour is not
  // padded, so nine o'clock sends "Enter To Game:9".
  const int hour = data ? data->Clock().Now().Hour() : 0;
  gameAnalytics->NewDesignEvent("Enter To Game:" + std::to_string(hour));
}

// Reached from both the start and the listener, so it can run more than once; each run stores all
// the rows again.
void AnalyticsManager::OnRemoteConfigsUpdate() {
  if (gameAnalytics == nullptr || !gameAnalytics->IsRemoteConfigsReady()) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  for (const RemoteKey& row : kRemoteKeys) {
    const std::string text =
        gameAnalytics->GetRemoteConfigsValueAsString(row.key, row.defaultValue);
    std::optional<int> value = ParseWholeNumber(text);
    // For "testOffer", a remote text of "abc" fails to parse and the default "1" is stored as 1.
    if (!value) {
      // A value that is not a whole number leaves the key at its default.
      value = ParseWholeNumber(row.defaultValue);
      engine::Log::Warning("Remote configuration: ", row.key, " is not a whole number (\"", text,
                           "\"); ", *value, " is used");
    }
    (data->*row.store)(*value);
    engine::Log::Info(row.logName, " is ", *value);
  }
}

// ---- the session-recording start ---------------------------------------------------------

void AnalyticsManager::InitializeSmartlook() {
  if (sessionRecording == nullptr) {
    engine::Log::Warning("No session-recording service; its start is skipped");
    return;
  }
  // A recording already running is left as it is, so calling this again is harmless.
  if (sessionRecording->IsRecording()) return;
  platform::outside::SessionRecording::SetupOptions options;
  options.projectKey = sessionRecordingProjectKey;
  // The id is handed over ahead of the start, and it is the digest from DeviceUniqueIdentifier,
  // not the raw device id.
  SetSessionRecordingUserId(DeviceUniqueIdentifier());
  sessionRecording->SetupAndStartRecording(options);
}

// ---- IOutsideAnalytics -------------------------------------------------------------------

void AnalyticsManager::NewResourceEvent(ResourceFlow flow, const std::string& currency,
                                        double amount, const std::string& itemType,
                                        const std::string& itemId) {
  // The game's flow enum is translated to the service's own; whatever is not Source is sent as
  // Sink.
  if (gameAnalytics == nullptr) return;
  gameAnalytics->NewResourceEvent(flow == ResourceFlow::Source
                                      ? platform::outside::GameAnalytics::ResourceFlow::Source
                                      : platform::outside::GameAnalytics::ResourceFlow::Sink,
                                  currency, amount, itemType, itemId);
}

void AnalyticsManager::NewDesignEvent(const std::string& eventName) {
  if (gameAnalytics) gameAnalytics->NewDesignEvent(eventName);
}

void AnalyticsManager::NewDesignEventWithValue(const std::string& eventName, double value) {
  if (gameAnalytics) gameAnalytics->NewDesignEvent(eventName, value);
}

void AnalyticsManager::NewBusinessEvent(const std::string& currency, int amount,
                                        const std::string& itemType, const std::string& itemId,
                                        const std::string& cartType) {
  if (gameAnalytics) gameAnalytics->NewBusinessEvent(currency, amount, itemType, itemId, cartType);
}

void AnalyticsManager::SetSessionRecordingUserId(const std::string& userId) {
  if (sessionRecording == nullptr) return;
  // The recording does not ask the opt-out itself: the device's id is handed
  // over only while the outside reporting is on.
  if (!OutsideReportingActive()) {
    engine::Log::Info("Session recording: no user id while the outside analytics are off");
    return;
  }
  sessionRecording->SetUserIdentifier(userId);
}

std::string AnalyticsManager::SessionRecordingUrl() {
  return sessionRecording ? sessionRecording->GetDashboardSessionUrl(false) : std::string();
}

// Returns the digest of the device id, or an empty string when there is no device service or its
// id is empty.
std::string AnalyticsManager::DeviceUniqueIdentifier() {
  return device ? AnalyticsDeviceId(device->DeviceUniqueIdentifier()) : std::string();
}

void AnalyticsManager::SetGameAnalyticsUserId(const std::string& id) {
  if (gameAnalytics) gameAnalytics->SetCustomId(id);
}

void AnalyticsManager::SetAppAnalyticsUserId(const std::string& id) {
  if (appAnalytics) appAnalytics->SetUserId(id);
}

// Without a service the callback is dropped and never called, so a caller must not depend on an
// answer.
void AnalyticsManager::RequestAppAnalyticsInstanceId(InstanceIdCallback done) {
  if (appAnalytics == nullptr) {
    engine::Log::Info("App-analytics instance id not requested (no app-analytics service)");
    return;
  }
  appAnalytics->GetAnalyticsInstanceIdAsync(std::move(done));
}

}  // namespace game

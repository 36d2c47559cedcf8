#pragma once
// The game's side of the outside analytics services, kept for the whole
// process: it starts the game-analytics service and applies its remote
// configuration to the A/B keys of the player state, starts the session
// recording, and is the IOutsideAnalytics through which the rest of the game
// reports resource and design events, user ids and the recording's address.
//
// The preference "GAEventsActive" (absent counts as 1; a tester build's
// switch, read as 1 in a release build) switches the outside reporting: at 0
// the game-analytics submission is off and no remote configuration is
// applied. The session recording runs either way, but the
// device's unique id is handed to it only while the switch is on.

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/Features/Analytics/IOutsideAnalytics.h"

namespace platform {
class DeviceInfo;
namespace outside {
class AppAnalytics;
class GameAnalytics;
class SessionRecording;
}  // namespace outside
}  // namespace platform

namespace game {

class DataManager;

class AnalyticsManager : public engine::Component, public IOutsideAnalytics {
 public:
  static constexpr const char* kGAEventsActiveKey = "GAEventsActive";
  // The store the build is made for (custom dimension 01).
  static constexpr const char* kStoreDimension = "Myket";

  // One A/B key of the remote configuration, in the order they are applied.
  struct RemoteKey {
    const char* key;
    const char* defaultValue;
    void (DataManager::*store)(int);
    const char* logName;  // the log line is "{logName} is {value}"
  };
  static const RemoteKey kRemoteKeys[8];

  // The services, set before the starts are called; none may be missing for
  // its own start (a missing one is logged and skipped).
  platform::outside::GameAnalytics* gameAnalytics = nullptr;
  platform::outside::AppAnalytics* appAnalytics = nullptr;
  platform::outside::SessionRecording* sessionRecording = nullptr;
  platform::DeviceInfo* device = nullptr;
  // The session recording's project key (a setting; never logged).
  std::string sessionRecordingProjectKey;

  // The game-analytics start: the switch, the service, its remote
  // configuration, custom dimension 01 and "Enter To Game:{hour}".
  void GameAnalyticsSection();
  // Applies the remote configuration's A/B table when the service has it.
  void OnRemoteConfigsUpdate();
  // The session-recording start (unless it already records).
  void InitializeSmartlook();

  // "GAEventsActive" is not 0.
  static bool OutsideReportingActive();
  // A whole number written as text (sign and surrounding spaces allowed).
  static std::optional<int> ParseWholeNumber(const std::string& text);

  // ---- IOutsideAnalytics ----
  void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                        const std::string& itemType, const std::string& itemId) override;
  void NewDesignEvent(const std::string& eventName) override;
  void NewDesignEventWithValue(const std::string& eventName, double value) override;
  void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                        const std::string& itemId, const std::string& cartType) override;
  // Refused while the outside reporting is switched off.
  void SetSessionRecordingUserId(const std::string& userId) override;
  std::string SessionRecordingUrl() override;
  std::string DeviceUniqueIdentifier() override;
  void SetGameAnalyticsUserId(const std::string& id) override;
  void SetAppAnalyticsUserId(const std::string& id) override;
  void RequestAppAnalyticsInstanceId(InstanceIdCallback done) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int remoteListener_ = 0;
};

}  // namespace game

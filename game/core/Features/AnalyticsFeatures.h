#pragma once
// What the hub and the other features use of the analytics integration: the
// player snapshots and purchase reports, the SDK's session manager and the
// outside services. The studio's own SDK is reached only through its facade
// (sdk/Vevivediv/Vevivediv.h); the outside services only through
// IOutsideAnalytics.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class IVevivedivScript {
 public:
  virtual ~IVevivedivScript() = default;
  // Sends the player snapshot "Player/" + `where`.
  virtual void SendPlayerSnapshot(const std::string& /*where*/) {}
  // Reports a completed purchase (price in toman) with what it granted.
  virtual void SendBusinessEvent(const std::string& /*pkgName*/, int32_t /*price*/,
                                 uint64_t /*cashReward*/, int32_t /*diceReward*/, bool /*succeed*/,
                                 std::optional<std::vector<std::string>> /*albums*/,
                                 std::optional<std::vector<VevivedivMap>> /*liveops*/) {}
};

// The analytics session manager: one per process.
class IVevivedivManager {
 public:
  struct FrameRateDataGatherer {
    bool IsInBoardOfCity2 = false;
    bool IsInBuildOfCity1 = false;
  };

  virtual ~IVevivedivManager() = default;
  FrameRateDataGatherer frameRateDataGatherer;

  // The analytics user id ("Vevivediv_VevivedivUserId"); empty when none is stored.
  virtual std::string GetUserId() { return ""; }

  // The live manager, or nothing.
  static IVevivedivManager* Instance();
};

// The outside services (game analytics, app analytics and crash reporting,
// session recording) as the game reports to them.
class IOutsideAnalytics {
 public:
  enum class ResourceFlow { Source, Sink };

  virtual ~IOutsideAnalytics() = default;
  // Resource and design events of the game-analytics service.
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewDesignEvent(const std::string& eventName) = 0;
  // A purchase as the game-analytics service's business event.
  virtual void NewBusinessEvent(const std::string& /*currency*/, int /*amount*/,
                                const std::string& /*itemType*/, const std::string& /*itemId*/,
                                const std::string& /*cartType*/) {}
  // The session-recording service: its user id and the recording's dashboard link.
  virtual void SetSessionRecordingUserId(const std::string& userId) = 0;
  virtual std::string SessionRecordingUrl() = 0;
  virtual std::string DeviceUniqueIdentifier() = 0;
  // The player's own id as the external user id of the game-analytics service
  // and as the user id of the app-analytics service.
  virtual void SetGameAnalyticsUserId(const std::string& /*id*/) {}
  virtual void SetAppAnalyticsUserId(const std::string& /*id*/) {}
  // Asks the app-analytics service for its instance id without waiting; the
  // callback gets the id, or nothing and a failure text (or never runs when
  // there is no service to ask).
  using InstanceIdCallback =
      std::function<void(std::optional<std::string> instanceId, const std::string& failure)>;
  virtual void RequestAppAnalyticsInstanceId(InstanceIdCallback /*done*/) {}

  // The services registered in the engine registry, else a stand-in that
  // logs each event it cannot send.
  static IOutsideAnalytics& Current();
};

}  // namespace game

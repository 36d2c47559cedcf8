#pragma once
// The outside analytics services as the game reports to them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace game {

// Which way a resource event's currency goes; of a fixed type, so a header that
// only hands it on declares it (`enum class AnalyticsResourceFlow : int32_t;`).
enum class AnalyticsResourceFlow : int32_t { Source, Sink };

// The outside services (game analytics, app analytics and crash reporting,
// session recording) as the game reports to them.
class IOutsideAnalytics {
 public:
  using ResourceFlow = AnalyticsResourceFlow;

  virtual ~IOutsideAnalytics() = default;
  // Resource and design events of the game-analytics service.
  virtual void NewResourceEvent(ResourceFlow flow, const std::string& currency, double amount,
                                const std::string& itemType, const std::string& itemId) = 0;
  virtual void NewDesignEvent(const std::string& eventName) = 0;
  // A design event that carries a value (a purchase's dice).
  virtual void NewDesignEventWithValue(const std::string& eventName, double /*value*/) {
    NewDesignEvent(eventName);
  }
  // A purchase as the game-analytics service's business event.
  virtual void NewBusinessEvent(const std::string& /*currency*/, int /*amount*/,
                                const std::string& /*itemType*/, const std::string& /*itemId*/,
                                const std::string& /*cartType*/) {}
  // The session-recording service: its user id and the recording's dashboard link.
  virtual void SetSessionRecordingUserId(const std::string& userId) = 0;
  virtual std::string SessionRecordingUrl() = 0;
  // The device as analytics may know it: a digest, never the login's device id.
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

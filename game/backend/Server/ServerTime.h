#pragma once
// The backend's clock. A reading (the backend's time, and the device's UTC
// clock at that moment) is fetched once per app start; from then on the clock
// moves with the device's UTC clock. The reading is saved, so an offline
// start goes on from the last one. Only the online offers read it; every
// other timer of the game uses the device clock.
//
// One per process (owned by the composition root); the state is false /
// empty at its creation and never cleared.

#include <cstdint>
#include <functional>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "platform/json/Json.h"

namespace engine {
class Clock;
}
namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class DataManager;
class ServerRequestHandler;

// GET "/v0/time": the envelope's "data".
struct ServerTimeData {
  // Milliseconds since 1970-01-01 00:00 UTC; missing or null is no reading.
  std::optional<int64_t> timestamp;
};
PLATFORM_JSON_RECORD(ServerTimeData, timestamp)

struct ServerTimeDataResponse {
  std::optional<ServerTimeData> data;
};
PLATFORM_JSON_RECORD(ServerTimeDataResponse, data)

enum class ResetPeriod : int32_t { Daily = 0, Weekly = 1, Monthly = 2 };

// Sunday 0 to Saturday 6.
enum class DayOfWeek : int32_t {
  Sunday = 0,
  Monday = 1,
  Tuesday = 2,
  Wednesday = 3,
  Thursday = 4,
  Friday = 5,
  Saturday = 6
};

class ServerTime {
 public:
  ServerTime(const engine::Clock& clock, DataManager& dataManager, ServerRequestHandler& requests,
             const ApiEndpoints& endpoints, const platform::DeviceInfo& device);

  // The backend's time at the last reading, and the device's UTC clock then.
  engine::DateTime initialServerUtcTime;
  engine::DateTime timeGotServerTimeUtc;
  bool isInitialized = false;

  // Fetches and applies a reading; hands true to `onComplete` only when a
  // reply arrived and parsed. Every failure restores the saved reading while
  // the clock has none.
  engine::Routine GetServerTimeIE(std::function<void(bool)> onComplete);
  // Applies a reading given in Unix milliseconds.
  void SyncServerTime(int64_t timestampMs);
  // Restores the saved reading when both keys hold tick counts.
  void LoadOfflineTime();

  engine::DateTime UtcNow() const;
  // UtcNow in the device's local time.
  engine::DateTime Now() const;

  engine::TimeSpan GetRemainingTimeUntilEndOfDay() const;
  engine::TimeSpan GetRemainingTimeUntilEndOfWeek(DayOfWeek weekStartDay) const;
  engine::TimeSpan GetRemainingTimeUntilEndOfMonth() const;
  // Day, week (from Monday) or month; a zero span for any other value.
  engine::TimeSpan GetRemainingTime(ResetPeriod period) const;

 private:
  const engine::Clock& clock_;
  DataManager& dataManager_;
  ServerRequestHandler& requests_;
  const ApiEndpoints& endpoints_;
  const platform::DeviceInfo& device_;
};

}  // namespace game

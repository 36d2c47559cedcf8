/*
 * Keeps a pair of instants, the backend's time and the device's UTC clock at one moment, and
 * derives the current time from how far the device clock has moved since. GetServerTimeIE fills
 * the pair from the backend and saves it; when that fails and no pair is held, LoadOfflineTime
 * brings back the saved one. Until then UtcNow gives the plain device clock. The countdowns start
 * from Now, so they end at local midnight.
 */
#include "game/backend/Server/ServerTime.h"

#include <charconv>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "platform/device/DeviceInfo.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The Unix milliseconds a date can hold (0001-01-01 to 9999-12-31).
constexpr int64_t kMinUnixMs = -DateTime::UnixEpochTicks / TimeSpan::TicksPerMillisecond;
constexpr int64_t kMaxUnixMs =
    (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;

// The whole text has to be a number within the range of a date: "123" passes, while "", "123x" and
// "-5" give nullopt.
std::optional<int64_t> ParseTicks(const std::string& text) {
  int64_t ticks = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (ticks < 0 || ticks > DateTime::MaxTicks) return std::nullopt;
  return ticks;
}

}  // namespace

// Nested routines are made into a named local before they are awaited: this
// compiler mishandles temporaries holding callbacks inside a co_await
// expression (they may be released twice).

ServerTime::ServerTime(const engine::Clock& clock, DataManager& dataManager,
                       ServerRequestHandler& requests, const ApiEndpoints& endpoints,
                       const platform::DeviceInfo& device)
    : clock_(clock),
      dataManager_(dataManager),
      requests_(requests),
      endpoints_(endpoints),
      device_(device) {}

engine::Routine ServerTime::GetServerTimeIE(std::function<void(bool)> onComplete) {
  if (!device_.NetworkReachable()) {
    if (!isInitialized) LoadOfflineTime();
    if (onComplete) onComplete(false);
    co_return;
  }
  // Lives in the coroutine frame, so the reference held by the success callback stays valid while
  // the request is awaited.
  bool received = false;
  engine::Routine request = requests_.GetRequest(
      endpoints_.ServerTime(),
      [this, &received](const ServerReply& reply) {
        engine::Log::Info("Get Server Time successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        std::string error;
        auto parsed = ReadReplyRecord<ServerTimeDataResponse>(reply, &error);
        if (parsed && !parsed->data) error = "the reply has no \"data\"";
        if (parsed && parsed->data && !parsed->data->timestamp)
          error = "the reply has no \"timestamp\"";
        // Refused here rather than left to the clamp in SyncServerTime, which would turn a
        // nonsense timestamp into a plausible reading that is then saved.
        if (parsed && parsed->data && parsed->data->timestamp &&
            (*parsed->data->timestamp < kMinUnixMs || *parsed->data->timestamp > kMaxUnixMs))
          error = "the timestamp is out of range";
        if (!error.empty()) {
          engine::Log::Warning("Server Time json parse failed: ", error);
          if (!isInitialized) LoadOfflineTime();
          return;
        }
        SyncServerTime(*parsed->data->timestamp);
        dataManager_.SaveOfflineTime(initialServerUtcTime, timeGotServerTimeUtc);
        received = true;
      },
      [this](const std::string& message) {
        engine::Log::Warning("Get Server Time failed: ", message);
        if (!isInitialized) LoadOfflineTime();
      },
      true);
  co_await request;
  // Reached after the callbacks are done, so the result is final; a routine stopped midway does
  // not get here.
  if (onComplete) onComplete(received);
}

void ServerTime::SyncServerTime(int64_t timestampMs) {
  // Clamped before the multiplication below, so the product cannot overflow and the ticks stay
  // within a date.
  if (timestampMs < kMinUnixMs) timestampMs = kMinUnixMs;
  if (timestampMs > kMaxUnixMs) timestampMs = kMaxUnixMs;
  initialServerUtcTime = DateTime::FromTicks(
      DateTime::UnixEpochTicks + timestampMs * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
  timeGotServerTimeUtc = clock_.UtcNow();
  isInitialized = true;
}

void ServerTime::LoadOfflineTime() {
  const auto server = ParseTicks(dataManager_.GetServerTimeUtcTicks());
  const auto local = ParseTicks(dataManager_.GetServerTimeLocalUtcTicks());
  if (!server || !local) return;
  initialServerUtcTime = DateTime::FromTicks(*server, DateTimeKind::Utc);
  timeGotServerTimeUtc = DateTime::FromTicks(*local, DateTimeKind::Utc);
  isInitialized = true;
}

DateTime ServerTime::UtcNow() const {
  const DateTime deviceUtc = clock_.UtcNow();
  if (!isInitialized) return deviceUtc;
  // If the backend said 12:00 when the device showed 11:50, a device clock at 12:20 means 30
  // minutes have passed and gives 12:30.
  return initialServerUtcTime.Add(deviceUtc - timeGotServerTimeUtc).WithKind(DateTimeKind::Utc);
}

DateTime ServerTime::Now() const {
  return UtcNow().ToLocalTime(clock_.UtcOffsetMinutes());
}

TimeSpan ServerTime::GetRemainingTimeUntilEndOfDay() const {
  const DateTime now = Now();
  return now.Date().AddDays(1) - now;
}

TimeSpan ServerTime::GetRemainingTimeUntilEndOfWeek(DayOfWeek weekStartDay) const {
  const DateTime now = Now();
  // Adding 7 keeps the dividend positive. From Wednesday (3) to Monday (1): (1 - 3 + 7) % 7 = 5
  // days. On the start day itself the result is 0 and becomes 7, as the week just begun ends a
  // full week later.
  int days = (static_cast<int>(weekStartDay) - now.DayOfWeek() + 7) % 7;
  if (days == 0) days = 7;
  return now.Date().AddDays(days) - now;
}

TimeSpan ServerTime::GetRemainingTimeUntilEndOfMonth() const {
  const DateTime now = Now();
  // Counts from the first, since the next month may lack today's day number. On 30 January at
  // 18:00 the span to 1 February is 1 day 6 hours.
  const DateTime firstOfMonth(now.Year(), now.Month(), 1, 0, 0, 0, 0, now.Kind());
  return firstOfMonth.AddMonths(1) - now;
}

TimeSpan ServerTime::GetRemainingTime(ResetPeriod period) const {
  switch (period) {
    case ResetPeriod::Daily:
      return GetRemainingTimeUntilEndOfDay();
    case ResetPeriod::Weekly:
      return GetRemainingTimeUntilEndOfWeek(DayOfWeek::Monday);
    case ResetPeriod::Monthly:
      return GetRemainingTimeUntilEndOfMonth();
  }
  return {};
}

}  // namespace game

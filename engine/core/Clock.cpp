/*
 * Keeps scaled and unscaled frame time beside a wall clock. BeginFrame moves the frame times by
 * the delta it is given. A real clock reads wall time and offset from the system; a virtual one
 * holds them as fields, moved by BeginFrame, SetUtcNow and AdvanceWall, and a real clock ignores
 * the setters.
 */
#include "engine/core/Clock.h"

#include <algorithm>
#include <ctime>

namespace engine {

Clock Clock::Real() {
  Clock c;
  c.virtual_ = false;
  c.realStart_ = std::chrono::steady_clock::now();
  return c;
}

Clock Clock::Virtual(DateTime utcStart, int utcOffsetMinutes) {
  Clock c;
  c.virtual_ = true;
  c.virtualUtcTicks_ = utcStart.Ticks();
  c.offsetMinutes_ = utcOffsetMinutes;
  return c;
}

void Clock::BeginFrame(double unscaledDelta) {
  unscaledDelta = std::max(0.0, unscaledDelta);
  unscaledDeltaTime_ = unscaledDelta;
  // The cap comes before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 s frame moves
  // time_ by 0.2 but unscaledTime_ by 0.5.
  deltaTime_ = std::min(unscaledDelta, maximumDeltaTime_) * timeScale_;
  unscaledTime_ += unscaledDelta;
  time_ += deltaTime_;
  ++frameCount_;
  if (virtual_) virtualUtcTicks_ += TimeSpan::FromSeconds(unscaledDelta).ticks;
}

double Clock::realtimeSinceStartup() const {
  if (virtual_) return unscaledTime_;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart_).count();
}

DateTime Clock::UtcNow() const {
  if (virtual_) return DateTime::FromTicks(virtualUtcTicks_, DateTimeKind::Utc);
  auto now = std::chrono::system_clock::now();
  // A tick is 100 ns, so 1 second is 10,000,000 ticks.
  auto ticks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  return DateTime::FromTicks(DateTime::UnixEpochTicks + ticks, DateTimeKind::Utc);
}

int Clock::UtcOffsetMinutes() const {
  if (virtual_) return offsetMinutes_;
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC and includes daylight saving: 3600 gives 60.
  return int(local.tm_gmtoff / 60);
}

DateTime Clock::Now() const {
  int offset = UtcOffsetMinutes();
  return UtcNow().ToLocalTime(offset);
}

void Clock::SetUtcNow(DateTime utc) {
  if (virtual_) virtualUtcTicks_ = utc.Ticks();
}

void Clock::AdvanceWall(TimeSpan span) {
  // A negative span moves time back, but not below tick 0.
  if (virtual_) virtualUtcTicks_ = std::max<int64_t>(0, virtualUtcTicks_ + span.ticks);
}

void Clock::SetUtcOffsetMinutes(int minutes) {
  if (!virtual_) return;
  offsetMinutes_ = minutes;
}

}  // namespace engine

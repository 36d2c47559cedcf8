#pragma once
// Frame time (delta, scaled and unscaled time since start) and the wall-clock
// date. A virtual clock advances only when the frame loop says so, so a test can
// run an hour of game in microseconds and set the date and time-zone offset.

#include <chrono>

#include "engine/core/DateTime.h"

namespace engine {

class Clock {
 public:
  // Real clock: wall time from the system, local offset from the system's zone.
  static Clock Real();
  // Virtual clock starting at `utcStart` with the given local offset.
  static Clock Virtual(DateTime utcStart, int utcOffsetMinutes = 0);

  bool IsVirtual() const { return virtual_; }

  // Called by the frame loop once per frame with the real (unscaled) delta.
  void BeginFrame(double unscaledDelta);

  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Real time since start that keeps moving inside a frame on a real clock.
  double realtimeSinceStartup() const;
  long long frameCount() const { return frameCount_; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // The largest delta one frame may add to scaled time (a long stall is cut).
  void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }

  DateTime UtcNow() const;
  DateTime Now() const;  // local
  int UtcOffsetMinutes() const;

  // Virtual clock only: set the wall clock, jump it (a clock change by the
  // player), or change the zone. No effect on a real clock.
  void SetUtcNow(DateTime utc);
  void AdvanceWall(TimeSpan span);
  void SetUtcOffsetMinutes(int minutes);

 private:
  Clock() = default;
  bool virtual_ = false;
  double deltaTime_ = 0, unscaledDeltaTime_ = 0, time_ = 0, unscaledTime_ = 0;
  double timeScale_ = 1.0;
  double maximumDeltaTime_ = 1.0 / 3.0;
  long long frameCount_ = 0;
  std::chrono::steady_clock::time_point realStart_{};
  // Virtual wall clock: ticks of UTC now.
  int64_t virtualUtcTicks_ = 0;
  int offsetMinutes_ = 0;  // virtual clock only; a real one asks the system
};

}  // namespace engine

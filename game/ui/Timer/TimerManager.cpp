#include "game/ui/Timer/TimerManager.h"

#include <vector>

#include "engine/core/Log.h"

namespace game {

namespace {

// Whole seconds, a fraction counting as a whole one, so the last text shown
// is "1 second" rather than an empty text.
engine::TimeSpan RoundedUpToSeconds(engine::TimeSpan t) {
  constexpr int64_t second = engine::TimeSpan::TicksPerSecond;
  const int64_t whole = (t.ticks + second - 1) / second;
  return engine::TimeSpan::FromTicks(whole * second);
}

}  // namespace

void TimerManager::StartTimer(const std::string& timerKey, engine::TimeSpan timeLeft,
                              DisplayAction updateDisplayAction, EndAction endAction) {
  if (activeTimers.count(timerKey) != 0) {
    // Features restart their countdowns whenever they refresh a view.
    engine::Log::Debug("Timer with key '", timerKey,
                       "' is already running. The existing timer will be stopped and replaced "
                       "with a new one.");
    StopTimer(timerKey);
  }
  engine::RoutineHandle handle = StartCoroutine(
      Countdown(timerKey, timeLeft, std::move(updateDisplayAction), std::move(endAction)));
  // A countdown that ended inside the call (no time left) is not registered.
  if (!handle.IsRunning()) return;
  if (activeTimers.count(timerKey) != 0) {
    // Its display action restarted the key during the first tick: the newer
    // countdown replaces this one, as any restart does.
    handle.Stop();
    return;
  }
  activeTimers[timerKey] = handle;
}

void TimerManager::StopTimer(const std::string& timerKey) {
  auto it = activeTimers.find(timerKey);
  if (it == activeTimers.end()) return;
  engine::RoutineHandle handle = it->second;
  activeTimers.erase(it);
  handle.Stop();
}

bool TimerManager::IsRunning(const std::string& timerKey) const {
  auto it = activeTimers.find(timerKey);
  return it != activeTimers.end() && it->second.IsRunning();
}

engine::Routine TimerManager::Countdown(std::string timerKey, engine::TimeSpan remaining,
                                        DisplayAction display, EndAction end) {
  while (remaining.ticks > 0) {
    if (display) display(FormatTime(RoundedUpToSeconds(remaining), 2));
    co_await engine::Wait(1.0);
    remaining.ticks -= engine::TimeSpan::TicksPerSecond;
  }
  activeTimers.erase(timerKey);
  if (end) end();
}

std::string TimerManager::FormatTime(engine::TimeSpan timeLeft, int elementCount) {
  std::vector<std::string> parts;
  if (timeLeft.Days() > 0) parts.push_back(std::to_string(timeLeft.Days()) + " روز");
  if (timeLeft.Hours() > 0) parts.push_back(std::to_string(timeLeft.Hours()) + " ساعت");
  if (timeLeft.Minutes() > 0) parts.push_back(std::to_string(timeLeft.Minutes()) + " دقیقه");
  if (timeLeft.Seconds() > 0) parts.push_back(std::to_string(timeLeft.Seconds()) + " ثانیه");
  std::string text;
  for (int i = 0; i < elementCount && i < int(parts.size()); ++i) {
    if (i > 0) text += " ";
    text += parts[std::size_t(i)];
  }
  return text;
}

}  // namespace game

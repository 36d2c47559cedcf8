#pragma once
// Keyed countdowns of the gameplay scene. A countdown shows its time left as
// Persian text once a second of game time (the first text inside StartTimer)
// and runs its end action when the time is up; starting a key that runs
// replaces that countdown, whose end action then never runs.
//
//   timerManager->StartTimer("Album", engine::TimeSpan::FromSeconds(90),
//                            [label](const std::string& t) { label->SetText(t); },
//                            [this] { RotateAlbum(); });
//
// Countdowns count their own one-second waits (they stand still while the
// game is suspended) and end with the scene; nothing is saved.

#include <functional>
#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class TimerManager : public engine::Component {
 public:
  using DisplayAction = std::function<void(const std::string&)>;
  using EndAction = std::function<void()>;

  // Running countdowns by key.
  std::map<std::string, engine::RoutineHandle> activeTimers;

  // Starts (or replaces) the countdown of `timerKey`. A time of zero or less
  // ends at once, before this returns, without a display. Either action may
  // be empty.
  void StartTimer(const std::string& timerKey, engine::TimeSpan timeLeft,
                  DisplayAction updateDisplayAction, EndAction endAction);
  // Stops the countdown of `timerKey` without its display or end action;
  // unknown keys are ignored.
  void StopTimer(const std::string& timerKey);
  bool IsRunning(const std::string& timerKey) const;

  // The first `elementCount` non-zero parts of days, hours, minutes and
  // seconds, largest first, each as "{n} <unit>", joined by one blank.
  static std::string FormatTime(engine::TimeSpan timeLeft, int elementCount);

 private:
  engine::Routine Countdown(std::string timerKey, engine::TimeSpan remaining, DisplayAction display,
                            EndAction end);
};

}  // namespace game

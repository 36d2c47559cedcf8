#pragma once
// The timed power-up pattern that every live-ops power-up event runs on: a
// controller owns one PowerUpEvent over its model and view and fills in the
// effects of its own event.
//
//   PowerUpEvent::Options options{"BoardRush"};
//   rush_ = std::make_unique<PowerUpEvent>(options, model, *view, isRunning, hooks);
//   rush_->Restore();                 // at scene start
//   rush_->StartOrExtend(1440);       // the calendar, a reward, a new city
//
// Start or extend: a running event gets the minutes added to its finish time,
// one that is not running starts from now; both report the "LiveOps" player
// snapshot and design event ("<Name>/Start" or "<Name>/Update", with
// "Duration" in whole seconds left and "City"), then show the icon and
// restart the countdown, whose end runs the end handler: the event stops,
// reports "<Name>/End" and hides its icon and panel. Restore rebuilds the
// state from the saved times alone, without reports.
//
// Clock rules: the saved finish time is authoritative and the device clock
// turned back never lengthens an event: the model reads an event as not
// running while the clock is earlier than its last-seen time, the countdown
// moves the last-seen time up every second, and an event whose end handler
// has run keeps a finish time no later than the moment it ended, so it never
// comes back when the clock is set back before its old finish time.

#include <functional>
#include <string>

#include "game/events/LiveOps/PowerUpModel.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class PowerUpView;

class PowerUpEvent {
 public:
  using Action = std::function<void()>;

  struct Options {
    // The event's name in its reports ("BoardRush").
    std::string name;
    // An extension reports "<Name>/Update"; some events report nothing then.
    bool reportsExtension = true;
    // The event counts as running by its controller's flag, not by the
    // saved times (an extension then adds to the old finish time even when
    // it has passed).
    bool runningByFlag = false;
  };

  // The event's own steps; any may be empty.
  struct Hooks {
    Action onStart;    // a start (not an extension), after the new finish time is stored
    Action onRefresh;  // every start and extension, before the icon shows
    Action onEnd;      // the end handler, after the flag is cleared
    Action onRestore;  // a restore of a running event
    Action onReset;    // a restore of an event that is not running
    // Adds the event's own fields to its design events.
    std::function<void(VevivedivMap& body)> addFields;
  };

  PowerUpEvent(Options options, PowerUpModel model, PowerUpView& view, bool& isRunning,
               Hooks hooks);

  // Starts the event for `durationMinutes`, or extends it when it runs.
  void StartOrExtend(int durationMinutes);
  // At scene start: running from the saved times, or not.
  void Restore();
  // The end handler (run by the countdown when it reaches zero).
  void End();

  PowerUpModel& model() { return model_; }
  const Options& options() const { return options_; }

 private:
  bool IsRunningNow();
  void Report(const std::string& step, int durationSeconds);
  void StartCountdown();

  Options options_;
  PowerUpModel model_;
  PowerUpView* view_;
  bool* isRunning_;
  Hooks hooks_;
};

}  // namespace game

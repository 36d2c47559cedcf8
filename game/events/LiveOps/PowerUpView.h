#pragma once
// The base of a timed power-up event's views: the event's panel, which also
// owns the event's HUD icon. Its countdown runs in the gameplay scene's
// TimerManager under the panel's PanelId, writing the time left into the
// panel's and the icon's timer texts once a second; starting it again
// replaces the running one, whose end action then never runs.
//
//   view->SetTimer(model.RemainTime(), [this] { EndEvent(); }, [this] { model.MarkSeen(); });

#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/ui/Panels/BasePanel.h"

namespace game {

class TimerManager;

class PowerUpView : public BasePanel {
 public:
  using Action = std::function<void()>;

  // Shows or hides the HUD icon.
  virtual void SetIconActive(bool isActive) = 0;
  // (Re)starts the countdown of `remainTime`; `doAfter` runs when it reaches
  // zero (at once, inside the call, for no time left) and `onTick` before
  // each shown second. Without a TimerManager in the scene the end comes at
  // once, so no event runs without an end.
  void SetTimer(engine::TimeSpan remainTime, Action doAfter, Action onTick = {});
  // Stops the countdown without its end action.
  void StopTimer();
  bool TimerRunning() const;

  // The countdown service; the gameplay hub's when not set.
  TimerManager* timerManager = nullptr;

 protected:
  // Writes the formatted time left into the timer texts.
  virtual void ShowTime(const std::string& text) = 0;

 private:
  TimerManager* Timers() const;
};

}  // namespace game

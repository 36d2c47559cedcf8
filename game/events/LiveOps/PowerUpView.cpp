/*
 * Forwards a view's countdown to a TimerManager under the view's PanelId. That id is the only link
 * between starting, stopping and querying, so it must be set before SetTimer and stay the same
 * while the countdown runs.
 */
#include "game/events/LiveOps/PowerUpView.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/ui/Timer/TimerManager.h"

namespace game {

TimerManager* PowerUpView::Timers() const {
  // A manager set on the view wins over the hub's.
  if (timerManager != nullptr) return timerManager;
  GameManager* hub = GameManager::instance();
  return hub ? hub->timerManager : nullptr;
}

void PowerUpView::SetTimer(engine::TimeSpan remainTime, Action doAfter, Action onTick) {
  TimerManager* timers = Timers();
  if (timers == nullptr) {
    engine::Log::Error("The countdown ", PanelId, " has no TimerManager; the event ends now");
    // The end action runs inside the call, before SetTimer returns, and onTick is not called at
    // all.
    if (doAfter) doAfter();
    return;
  }
  timers->StartTimer(
      PanelId, remainTime,
      [this, onTick = std::move(onTick)](const std::string& text) {
        // The tick action runs before the text is written, so ShowTime comes after whatever state
        // it changed.
        if (onTick) onTick();
        ShowTime(text);
      },
      std::move(doAfter));
}

void PowerUpView::StopTimer() {
  if (TimerManager* timers = Timers()) timers->StopTimer(PanelId);
}

bool PowerUpView::TimerRunning() const {
  TimerManager* timers = Timers();
  return timers != nullptr && timers->IsRunning(PanelId);
}

}  // namespace game

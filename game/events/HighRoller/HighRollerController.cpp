/*
 * Ties a PowerUpEvent to the multiplier ladder and its displays. Calls that grant time go through
 * Ready, which creates the event on first use; the event then keeps the time and the flag, and
 * calls back through two hooks. One refreshes the displays after a start or extension, the other
 * restores the normal ladder at the end.
 */
#include "game/events/HighRoller/HighRollerController.h"

#include "engine/core/Log.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/events/HighRoller/HighRollerView.h"

namespace game {

// A failed first try is remembered, so the error is logged once and a view set later is not picked
// up.
bool HighRollerController::Ready() {
  if (event_) return true;
  if (triedToCreate_) return false;
  triedToCreate_ = true;
  DataManager* data = DataManager::Instance();
  if (data == nullptr || _viewPanel == nullptr) {
    engine::Log::Error("High roller has no view; it stays off in this scene");
    return false;
  }
  PowerUpEvent::Hooks hooks;
  hooks.onRefresh = [this] {
    GameManager* hub = GameManager::instance();
    if (hub == nullptr) return;
    // The event sets `isRunning` before this hook runs, so the maximum is judged on the
    // high-roller ladder.
    const bool isMax = hub->MultiplierIsMax();
    SetHighRollerStatus(true, isMax);
    if (IBottomGameplayMenu* menu = IUiBoardView::Current().bottomGameplayMenu())
      menu->UpdateDiceMultiplierView(isMax, false);
    if (hub->nextHeistController)
      hub->nextHeistController->UpdateMultiplier(DataManager::Instance()->GetGameMultiplier());
  };
  hooks.onEnd = [this] { DisableHighRoller(); };
  // `isRunning` is passed by reference and written by the event, which this controller owns.
  event_ = std::make_unique<PowerUpEvent>(PowerUpEvent::Options{"HighRoller"},
                                          PowerUpModel(*data, PowerUpModel::HighRollerKeys()),
                                          *_viewPanel, isRunning, std::move(hooks));
  return true;
}

void HighRollerController::Initialize() {
  if (Ready()) event_->Restore();
}

void HighRollerController::IncreaseHighRollerTime(int durationMinutes) {
  if (!Ready()) {
    engine::Log::Error("High roller is off in this scene; ", durationMinutes,
                       " minutes are not granted");
    return;
  }
  event_->StartOrExtend(durationMinutes);
}

void HighRollerController::DisableHighRoller() {
  // The flag is already clear: the ladder is the normal one again.
  GameManager* hub = GameManager::instance();
  if (hub == nullptr) return;
  // The multiplier must be corrected first; the next line reads whether the corrected value is the
  // maximum.
  hub->SetMaximumValidMultiplier();
  SetHighRollerStatus(false, hub->MultiplierIsMax());
}

void HighRollerController::SetHighRollerStatus(bool active, bool isMax) {
  if (_viewPanel) _viewPanel->SetHighRollerStatus(active, isMax);
}

void HighRollerController::ChangeMultiplier(bool isMax) {
  if (_viewPanel) _viewPanel->ChangeMultiplier(isMax);
}

void HighRollerController::ClickOnIcon() {
  if (_viewPanel) _viewPanel->ClickOnIcon();
}

}  // namespace game

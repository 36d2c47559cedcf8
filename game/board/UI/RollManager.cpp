/*
 * Turns presses into rolls and runs the switch into and out of auto-roll. A press locks the button
 * through clicked, rolls once and may start the hold routine; a release during the hold cancels
 * that routine. If the hold lasts, the routine turns auto-roll on at the hub and then sets up the
 * stop overlay. EnableButton opens the lock again, and StopAutoRoll ends by calling it.
 */
#include "game/board/UI/RollManager.h"

#include "game/core/Features/Ui/IStopActionsManager.h"
#include "game/core/Features/Ui/IUiPanels.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void RollManager::Start() {
  DataManager* data = DataManager::Instance();
  autoRollTextGo = data && data->GetAutoRollActive() == 1;
}

void RollManager::OnEnable() {
  // While hidden, EnableButton can clear the lock but cannot run its delay, so the face may still
  // be "Pressed"; it is put right here.
  if (!clicked && RollButton.state == "Pressed") RollButton.Play("Normal");
}

void RollManager::OnRollButtonClicked() {
  if (clicked) return;  // one press per re-enable
  clicked = true;
  DisableButton();
  GameManager* hub = GameManager::instance();
  if (!hub) return;
  hub->RollDice();
  DataManager* data = DataManager::Instance();
  // The dice are checked after RollDice has been called, so the question is whether another roll
  // is possible.
  if (data && data->GetAutoRollActive() == 1 && hub->HaveEnoughDice()) StartAutoRollCor();
}

void RollManager::OnRollButtonClickFinished() {
  // A release while the press is still being held gives a single roll; once
  // auto-roll has switched on it stays on and its overlay still comes.
  if (holding_ && startAutoRollCor.IsRunning()) {
    startAutoRollCor.Stop();
    startAutoRollCor.Reset();
  }
  holding_ = false;
}

void RollManager::DisableButton() {
  RollButton.Play("Pressed");
}

// The lock opens at once and the face follows 0.1 s later. The routine is started only on an
// active object; otherwise OnEnable restores the face.
void RollManager::EnableButton() {
  clicked = false;
  if (gameObject().activeInHierarchy()) StartCoroutine(enableButton_, EnableButtonIE());
}

engine::Routine RollManager::EnableButtonIE() {
  co_await engine::Wait(enableButtonDelay);
  RollButton.Play("Normal");
}

void RollManager::StartAutoRollCor() {
  if (startAutoRollCor.IsRunning()) return;
  startAutoRollCor = StartCoroutine(StartAutoRollIE());
}

engine::Routine RollManager::StartAutoRollIE() {
  holding_ = true;
  co_await engine::Wait(rollToAutoRollDelay);
  // From here a release no longer cancels: the 0.7 s hold is over, and the overlay follows 0.3 s
  // later, about 1 s after the press.
  holding_ = false;
  autoRollGO = true;
  if (GameManager* hub = GameManager::instance()) hub->SetAutoRoll(true);
  rollGO = false;
  co_await engine::Wait(transitionRollToAutoRollDelay);
  stopAction = [this] { StopAutoRoll(); };
  stopOverlayVisible = true;
  startAutoRollCor.Reset();
  if (IStopActionsManager* overlay = IUiPanels::Current().stopActionsManager())
    overlay->SetupStopAction([this] { PressStopOverlay(); });
}

void RollManager::PressStopOverlay() {
  stopOverlayVisible = false;
  // Runs a copy, so the callable stays alive even if the action replaces or clears stopAction.
  if (auto action = stopAction) action();
}

void RollManager::StopAutoRoll() {
  if (GameManager* hub = GameManager::instance()) hub->SetAutoRoll(false);
  autoRollAnim.Play(autoRollTransitionAnimName);
  stopOverlayVisible = false;
  rollGO = true;
  autoRollGO = false;
  clicked = false;
  EnableButton();
}

}  // namespace game

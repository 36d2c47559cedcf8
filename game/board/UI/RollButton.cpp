/*
 * Passes press and release on to the roll manager; both are dropped without one or while rolling
 * is off.
 */
#include "game/board/UI/RollButton.h"

#include "game/board/UI/RollManager.h"

namespace game {

void RollButton::OnPointerDown() {
  if (canRollAgain && rollManager) rollManager->OnRollButtonClicked();
}

void RollButton::OnPointerUp() {
  if (canRollAgain && rollManager) rollManager->OnRollButtonClickFinished();
}

}  // namespace game

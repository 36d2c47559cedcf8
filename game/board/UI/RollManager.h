#pragma once
// Turns the roll button's presses into rolls through the roll gate: one press
// is one roll; holding the button (with auto-roll unlocked and dice left for
// another roll) switches to auto-roll, whose stop button leaves it again.

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"
#include "game/core/Features/Board/IRollManager.h"

namespace game {

class RollManager : public engine::Component, public IRollManager {
 public:
  bool rollGO = true;           // the normal face shown
  bool autoRollGO = false;      // the auto-roll face shown
  bool autoRollTextGo = false;  // the long-press hint shown
  AnimState autoRollAnim;
  AnimState RollButton;  // "Pressed", "Normal"
  std::string autoRollTransitionAnimName = "AutoRollToRoll";
  engine::RoutineHandle startAutoRollCor;
  bool clicked = false;
  static constexpr double enableButtonDelay = 0.1;
  static constexpr double rollToAutoRollDelay = 0.7;
  static constexpr double transitionRollToAutoRollDelay = 0.3;

  // Auto-roll's stop: set while auto-roll runs; the stop overlay's tap runs
  // `stopAction` through `PressStopOverlay`.
  bool stopOverlayVisible = false;
  std::function<void()> stopAction;
  void PressStopOverlay();

  void OnRollButtonClicked();
  void OnRollButtonClickFinished();
  void DisableButton();
  void EnableButton() override;
  void StartAutoRollCor();
  engine::Routine StartAutoRollIE();
  void StopAutoRoll() override;
  void SetAutoRollTextActive(bool state) override { autoRollTextGo = state; }
  engine::Routine EnableButtonIE();

 protected:
  void Start() override;
  // The board shown again (after a raid or the build view): a re-enable that
  // came while it was hidden shows now.
  void OnEnable() override;

 private:
  engine::RoutineHandle enableButton_;
  // The long press is still in its hold (before auto-roll switches on).
  bool holding_ = false;
};

}  // namespace game

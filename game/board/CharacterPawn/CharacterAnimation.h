/*
 * Gives the pawn's movements named calls that play states by name on one shared animator. Nothing
 * here waits for a state to finish or checks which one is playing, so the order and timing of the
 * calls rest with the caller.
 */
#pragma once
// The pawn's animation states.

#include "engine/scene/Component.h"
#include "game/board/Board/AnimState.h"

namespace game {

class CharacterAnimation : public engine::Component {
 public:
  AnimState characterAnimator;

  // "Idle", then at once "Jump", which restarts the jump.
  void PlayJump() {
    characterAnimator.Play("Idle");
    characterAnimator.Play("Jump");
  }
  void PlayFirstJump() { characterAnimator.Play("StartJump"); }
  void PlayFirstFall() { characterAnimator.Play("StartJumpFall"); }
  void PlayLastFall() { characterAnimator.Play("Fall"); }
  void PlayStartOnGoTile() { characterAnimator.Play("SetInGoTile"); }
  void PlayDeactivePawn() { characterAnimator.Play("swapActive"); }
  void PlayIdleActivePawn() { characterAnimator.Play("swapIdle"); }
  void PlayActivePawn() { characterAnimator.Play("swapDeactive"); }
  // The special jump has four states of its own, two for its start and two for its end; none of
  // these calls leads on to the next.
  void PlaySpecialJumpStart() { characterAnimator.Play("specialStartJump"); }
  void PlaySpecialFallStart() { characterAnimator.Play("specialStartFall"); }
  void PlaySpecialJumpEnd() { characterAnimator.Play("specialEndJump"); }
  void PlaySpecialFallEnd() { characterAnimator.Play("specialEndFall"); }
  void PlayShootRent() { characterAnimator.Play("Shoot"); }
  void PlayBackToIdleAfterShoot() { characterAnimator.Play("BackToIdle"); }
  void PlayIdle() { characterAnimator.Play("Idle"); }
};

}  // namespace game

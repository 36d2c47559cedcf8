#pragma once
// The tutorials. Every operation does nothing by default.

#include <functional>

#include "engine/core/Math.h"

#include "game/core/config/TutorialDataSO.h"

namespace game {

class ITutorialManager {
 public:
  virtual ~ITutorialManager() = default;
  using TutorialType = config::TutorialType;
  // Loads the saved progress and resumes an unfinished tutorial.
  virtual void Initialize() {}
  // Starts a tutorial (`step` -1: from its first step).
  virtual void StartTutorial(TutorialType /*type*/, int /*step*/) {}
  // A tutorial runs now.
  virtual bool IsActive() const { return false; }
  // Advances the running tutorial; nothing when none runs.
  virtual void NextStep() {}
  // The multiplier tutorial after the first chance card outside the first city.
  virtual void StartMultiplierTutorial() {}
  // The level-up tutorial; `action` runs when it ends (at once without one).
  virtual void StartLevelUpTutorial(std::function<void()> action) {
    if (action) action();
  }
  // Writes the running tutorial's end into the saved state ahead of its
  // completion (a payment's commit then carries it); the completion itself
  // still runs when its last step is left.
  virtual void SaveCompletionAhead() {}
  // Hides the dialogue box and the pointing hand (a roll starts).
  virtual void HideDialogueAndHand() {}
  // The pointing hand outside a tutorial's steps (the community chest's
  // tutorial points at the board chest): shown at a point of the canvas, and hidden.
  virtual void LoadHand(engine::Vector2 /*pos*/, engine::Vector2 /*offset*/) {}
  virtual void ResetHand() {}
  // Marks every tutorial seen and completed; one that runs goes on to its end.
  virtual void SkipAllTutorial() {}
};

}  // namespace game

#pragma once
// The tutorials. Every operation does nothing by default.

#include <functional>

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
  // Hides the dialogue box and the pointing hand (a roll starts).
  virtual void HideDialogueAndHand() {}
  // Marks every tutorial seen and completed; one that runs goes on to its end.
  virtual void SkipAllTutorial() {}
};

}  // namespace game

#pragma once
// The data-driven tutorials that script the first rolls.
// Stand-in until the tutorial engine is built: no tutorial ever runs, so the
// board and the dice play freely. The feature's own issue fills in these
// operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/board/Tutorial/TutorialDataSO.h"

namespace game {

class TutorialManager : public engine::Component {
 public:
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
};

}  // namespace game

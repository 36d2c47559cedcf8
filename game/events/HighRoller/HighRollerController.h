#pragma once
// The high-roller event: while it runs, the multiplier ladder is the
// high-roller one.
// Stand-in until the high-roller event is built: it offers what the player
// state store and the gameplay hub call, and does nothing. The feature's own
// issue fills in these operations here; callers keep calling them as they are.
// It lives with the gameplay scene and is found through the engine registry
// while it lives, so the state store sees it only inside a gameplay scene.

#include "engine/core/Registry.h"
#include "engine/scene/Component.h"

namespace game {

class HighRollerController : public engine::Component {
 public:
  // True while the event runs.
  bool isRunning = false;

  // Creates the event model and checks whether the event is active.
  virtual void Initialize() {}
  // Shows or hides the event's look of the bottom bar and its icon.
  virtual void SetHighRollerStatus(bool /*active*/, bool /*isMax*/) {}
  // Updates the event view's multiplier look.
  virtual void ChangeMultiplier(bool /*isMax*/) {}

 protected:
  void Awake() override { engine::Registry::Set<HighRollerController>(this); }
  void OnDestroy() override { engine::Registry::ClearIf(this); }
};

}  // namespace game

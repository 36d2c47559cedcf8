#pragma once
// The landmark-rush event.
// Stand-in until the landmark-rush event is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"

namespace game {

class LandmarkRushController : public engine::Component {
 public:
  // Creates the event model and checks whether the event (or its reward) is due.
  virtual void Initialize() {}
};

}  // namespace game

#pragma once
// The community chest.
// Stand-in until the community-chest feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"

namespace game {

class CommunityChestController : public engine::Component {
 public:
  // Activates the chest when its tutorial is done and enough friends exist.
  virtual void Initialize() {}
};

}  // namespace game

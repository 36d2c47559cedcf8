#pragma once
// The community chest.
// Stand-in until the community-chest feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

class CommunityChestController : public engine::Component {
 public:
  // Activates the chest when its tutorial is done and enough friends exist.
  virtual void Initialize() {}
  // The chest tile's landing: counts it towards the chest and re-opens the
  // roll gate (the chest's tutorial takes the gate instead). Until the chest
  // is built the landing only re-opens the gate.
  virtual void EnteredCommunityChestTile() {
    engine::Log::Info("Community chest: not built yet; the roll gate re-opens");
    if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
  }
};

}  // namespace game

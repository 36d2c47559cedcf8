#pragma once
// The community chest.
// Stand-in until the community-chest feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "game/core/Features/SocialFeatures.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

class CommunityChestController : public engine::Component, public ICommunityChestController {
 public:
  void EnteredCommunityChestTile() override {
    engine::Log::Info("Community chest: not built yet; the roll gate re-opens");
    if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
  }
};

}  // namespace game

/*
 * Hands a landing to the community chest controller and leaves the roll gate to others, except
 * when the hub or controller is missing: then it logs an error and re-opens the gate so play can
 * go on.
 */
#include "game/board/TileAction/CommunityChestTileScript.h"

#include "engine/core/Log.h"
#include "game/core/Features/Social/ICommunityChestController.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void CommunityChestTileScript::AddCommunityTileReward() {
  GameManager* hub = GameManager::instance();
  if (!hub || !hub->communityChestController) {
    engine::Log::Error("Community chest tile ", TileIndex,
                       " has no community chest; the roll gate re-opens");
    CanRollAgain();
    return;
  }
  hub->communityChestController->EnteredCommunityChestTile();
}

}  // namespace game

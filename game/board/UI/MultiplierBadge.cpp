/*
 * Asks the hub on every call; without a hub or a controller the answer is false, giving the
 * ordinary looks.
 */
#include "game/board/UI/MultiplierBadge.h"

#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

bool HighRollerRunning() {
  GameManager* hub = GameManager::instance();
  return hub && hub->highRollerController && hub->highRollerController->isRunning;
}

}  // namespace game

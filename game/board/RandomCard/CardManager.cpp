#include "game/board/RandomCard/CardManager.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void CardManager::DrawRandomCard() {
  engine::Log::Info("Chance card: not built yet; the roll gate re-opens");
  if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
}

}  // namespace game

#include "game/board/TileAction/JailManager.h"

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void JailManager::GotoJail(uint64_t penalty, int32_t diceMulti) {
  engine::Log::Info("Jail: not built yet (fine ", penalty, ", dice factor ", diceMulti,
                    "); the roll gate re-opens");
  if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
}

}  // namespace game

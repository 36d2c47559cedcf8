#include "game/board/ColorSet/ColorSetScript.h"

#include "engine/core/Log.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

void ColorSetScript::ActivationColorSetReward(int tileIndex) {
  if (!boardManager) return;
  const auto& tiles = boardManager->tiles;
  auto* tile = tileIndex >= 0 && tileIndex < int(tiles.size())
                   ? dynamic_cast<ColorTileScript*>(tiles[tileIndex])
                   : nullptr;
  // Other tiles and sets that are not complete are no cash-in.
  if (!tile || !tile->ColorSetIsActive) return;
  engine::Log::Info("Colour set of tile ", tileIndex,
                    ": the cash-in is not built yet; the roll gate re-opens");
  if (GameManager* hub = GameManager::instance()) hub->setCanRollAgain(true, 0, true);
}

}  // namespace game

#include "game/board/TileAction/ChanceTileScript.h"

#include "engine/core/Log.h"
#include "game/board/RandomCard/CardManager.h"

namespace game {

void ChanceTileScript::DrawRandomCard() {
  if (!cardManager) {
    engine::Log::Error("Chance tile ", TileIndex, " has no card manager; the roll gate re-opens");
    CanRollAgain();
    return;
  }
  cardManager->DrawRandomCard();
}

}  // namespace game

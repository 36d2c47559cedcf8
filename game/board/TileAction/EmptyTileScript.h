#pragma once
// An empty tile: nothing happens on landing (the board scene re-opens the
// roll gate after it).

#include "game/board/Board/BoardTile.h"

namespace game {

class EmptyTileScript : public BoardTile {};

}  // namespace game

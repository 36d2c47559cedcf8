#pragma once
// The jail tile: landing on it starts the jail mini-game.

#include "game/board/Board/BoardTile.h"
#include "game/core/config/JailTileDataSO.h"

namespace game {

class JailManager;

class JailTileScript : public BoardTile {
 public:
  JailManager* jailManager = nullptr;
  const config::JailTileDataSO* jailTileDataSO = nullptr;

  // Landing handler.
  void GoToJail();
};

}  // namespace game

#pragma once
// A chance tile: landing on it deals a chance card.

#include "game/board/Board/BoardTile.h"
#include "game/core/config/ChanceTileDataSO.h"

namespace game {

class CardManager;

class ChanceTileScript : public BoardTile {
 public:
  CardManager* cardManager = nullptr;
  const config::ChanceTileDataSO* chanceTileDataSO = nullptr;

  // Landing handler.
  void DrawRandomCard();
};

}  // namespace game

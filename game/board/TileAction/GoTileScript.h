#pragma once
// The start tile: pays the salary. It leaves the roll gate alone, so it serves
// a landing (with the gate re-opened after it) as well as a passing.

#include "game/board/Board/BoardTile.h"
#include "game/core/config/GoTileDataSO.h"

namespace game {

class GoTileScript : public BoardTile {
 public:
  const config::GoTileDataSO* goTileDataSO = nullptr;

  // Landing (and passing) handler.
  void GetSalary();
};

}  // namespace game

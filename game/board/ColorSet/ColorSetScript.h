#pragma once
// The colour sets of the board.
// Stand-in until the colour sets are built: a set never cashes in, and the
// cash-in call logs and re-opens the roll gate. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/board/Board/BoardDescription.h"
#include "game/core/Features/Board/IColorSetScript.h"

namespace game {

class BoardManager;

class ColorSetScript : public engine::Component, public IColorSetScript {
 public:
  // The board whose colour tiles make the sets (wired with the board).
  BoardManager* boardManager = nullptr;

  // Subscribes to the rent and tournament rewards and collects the colour tiles.
  void SetupColorTileScript() override {}
  // Checks every colour's set.
  void TriggerColorSetActivation() override {}
  // Activates the set of `color` when all its tiles are full.
  virtual void CheckColorSetActivation(TileColor /*color*/) {}
  // The cash-in of the set of the tile at `tileIndex`, when it is active; it
  // holds the roll gate until the colour wheel closes.
  virtual void ActivationColorSetReward(int tileIndex);
};

}  // namespace game

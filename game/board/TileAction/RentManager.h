#pragma once
// The rent targets on colour tiles.
// Stand-in until rent is built: no tile carries a rent target. The feature's
// own issue fills in these operations here; callers keep calling them as they
// are.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Board/IRentManager.h"

namespace game {

class RentManager : public engine::Component, public IRentManager {
 public:
  // Raised with the tile index after a rent has been collected.
  engine::Event<int> OnRentRewardReceived;

  // Places the saved rent targets on their tiles (gameplay-scene start).
  void CreateRentTiles() override {}
  // An active rent target lies on the tile.
  virtual bool IsRentActiveForTile(int /*indexTile*/) const { return false; }
};

}  // namespace game

#pragma once
// The colour sets of the board: all colour tiles of one colour form a set.
// When every tile of a set stands at its top level the set is active (its
// tiles show the completed-hotel particles); the next landing on one of its
// tiles, once paid, cashes it in: the houses are cleared, each tile gives 1
// XP, and the colour wheel spins once for the colour, after a level-up if
// the XP completed one. The cash-in holds the roll gate until the wheel
// closes. Whether a set is active follows from the stored tile levels and is
// worked out again at every start.
//
// A cash-in is kept in the preferences store ("ColorSetCashIn": the colour
// and the XP points not yet granted), written in the commit that clears the
// set's levels and owes its wheel; each point granted commits with its
// decrement, so a process stopped in the middle grants the rest at the next
// start (and the wheel shows again), never a point twice.

#include <functional>
#include <map>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/board/Board/BoardDescription.h"
#include "game/core/Features/Board/IColorSetScript.h"

namespace game {

class BoardManager;
class BoardTile;
class ColorTileScript;
class ColorWheelController;
class RentManager;

class ColorSetScript : public engine::Component, public IColorSetScript {
 public:
  static constexpr const char* kCashInKey = "ColorSetCashIn";

  // Siblings built with the board.
  BoardManager* boardManager = nullptr;
  RentManager* rentManager = nullptr;
  ColorWheelController* colorWheelController = nullptr;
  // Every colour tile of the board by its board position.
  std::map<int, ColorTileScript*> colorTileDictionary;

  // Subscribes to the rent and tournament rewards and collects the colour tiles.
  void SetupColorTileScript() override;
  // Checks every colour's set.
  void TriggerColorSetActivation() override;
  static bool IsColorTile(const BoardTile* tile);
  // Activates the set of `color` when all its tiles are full; never deactivates.
  virtual void CheckColorSetActivation(TileColor color);
  // The cash-in of the set of the tile at `tileIndex`, when it is active; it
  // holds the roll gate until the colour wheel closes.
  virtual void ActivationColorSetReward(int tileIndex);
  // A cash-in runs now.
  bool IsCashingIn() const { return cashIn_.IsRunning(); }

 protected:
  void Start() override;

 private:
  engine::Routine ActivationColorSetRewardIE(TileColor color);
  engine::Routine GrantOwedXp();
  // The XP points of the cash-in still to grant (0 when none is kept).
  int OwedXp();
  // Keeps `owed` points (none: the key goes) and commits.
  void SetOwedXp(TileColor color, int owed);
  std::vector<ColorTileScript*> TilesOf(TileColor color) const;

  engine::RoutineHandle cashIn_;
  // The subscriptions last as long as the scene that owns both sides.
  bool subscribed_ = false;
};

}  // namespace game

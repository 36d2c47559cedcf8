#pragma once
// The colour wheel.
// Stand-in until the wheel is built: a wheel is logged and, when asked to,
// the roll gate is released. The feature's own issue fills in these
// operations here; callers keep calling them as they are.

#include <vector>

#include "engine/scene/Component.h"
#include "game/board/Board/BoardDescription.h"

namespace game {

class ColorWheelController : public engine::Component {
 public:
  // Spins one wheel per finished colour; with `continueRollDice` the roll
  // gate's hold is released when the last wheel closes.
  virtual void GetWheelReward(const std::vector<TileColor>& colors, bool continueRollDice);
};

}  // namespace game

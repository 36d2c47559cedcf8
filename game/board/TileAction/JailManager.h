#pragma once
// The jail mini-game on the board.
// Stand-in until the jail is built: entering the jail is logged and the roll
// gate re-opens, so play goes on. The feature's own issue fills in these
// operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class JailManager : public engine::Component {
 public:
  // Enters the jail with the city's fine and dice factor; the jail holds the
  // roll gate until it ends.
  virtual void GotoJail(uint64_t penalty, int32_t diceMulti);
};

}  // namespace game

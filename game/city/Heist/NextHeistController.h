#pragma once
// The next-heist icon on the board.
// Stand-in until the heist feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class NextHeistController : public engine::Component {
 public:
  // The multiplier shown on the icon; -1 stands for the stored "GameMultiplier".
  virtual void UpdateMultiplier(int32_t /*multi*/) {}
  // Re-evaluates whether the mega heist is active.
  virtual void CheckForMegaHeist() {}
  // Sets the next heist's reward from the current city's bank.
  virtual void UpdateReward() {}
};

}  // namespace game

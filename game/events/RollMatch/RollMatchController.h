#pragma once
// The roll-match event.
// Stand-in until the roll-match event is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"

namespace game {

class RollMatchController : public engine::Component {
 public:
  // True while the event runs.
  bool isRunning = false;
  // Offers a throw: true when it matches the event's target pair, the event
  // then animates the dice with `rollDiceAction` and later runs
  // `actionAfterRollMatch`; false (nothing done) otherwise.
  virtual bool DiceRolled(int32_t /*firstDice*/, int32_t /*secondDice*/,
                          std::function<void()> /*rollDiceAction*/,
                          std::function<void()> /*actionAfterRollMatch*/) {
    return false;
  }
};

}  // namespace game

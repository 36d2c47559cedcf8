#pragma once
// What the other layers call of `IRollMatchController`. Every operation does nothing by default.

#include <cstdint>
#include <functional>

namespace game {

class IRollMatchController {
 public:
  virtual ~IRollMatchController() = default;
  virtual void IncreaseRollMatchTime(int durationMinutes);
  bool isRunning = false;
  // The roll-match check of a throw; true when it takes over the roll.
  virtual bool DiceRolled(int32_t /*firstDice*/, int32_t /*secondDice*/,
                          std::function<void()> /*rollDiceAction*/,
                          std::function<void()> /*actionAfterRollMatch*/) {
    return false;
  }
};

}  // namespace game

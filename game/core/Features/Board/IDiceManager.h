#pragma once
// The dice and the free-dice countdown. Every operation does nothing by default.

#include <functional>

#include "engine/routine/Routine.h"

namespace game {

class IDiceManager {
 public:
  virtual ~IDiceManager() = default;
  using ActionAfterRoll = std::function<void(bool specialJump)>;
  // Throws the two dice; returns their total and calls `actionAfterRoll` when
  // they have landed. 0 when no throw could start.
  virtual int Roll(ActionAfterRoll /*actionAfterRoll*/) { return 0; }
  // Starts moving the dice to their resting place (`rollMatched`: the
  // roll-match spot).
  virtual void PlaceDice(bool /*rollMatched*/) {}
  // Starts or stops the free-dice countdown as the dice total asks.
  virtual void SetFreeDiceTimerState() {}
  // (capacity - dice held) / free dice per hour, rounded up to whole hours,
  // in seconds (0 or less when the dice are at or above the capacity).
  virtual int HowManySecondsUntilFullDice() { return 0; }
  // The faces a tester chose (kept within 0 to 100).
  virtual void SetRollNumber1(int /*number*/) {}
  virtual void SetRollNumber2(int /*number*/) {}
  virtual int GetRollNumber1() const { return 0; }
  virtual int GetRollNumber2() const { return 0; }
  // The dice's roll-match show for the rolled faces; ends when it has played.
  virtual engine::Routine RollMatch(int /*firstDice*/, int /*secondDice*/) { return {}; }
};

}  // namespace game

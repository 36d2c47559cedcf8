#pragma once
// The roll button. Every operation does nothing by default.

namespace game {

class IRollManager {
 public:
  virtual ~IRollManager() = default;
  // The roll button's normal look (the gate re-opened or a roll was refused).
  virtual void EnableButton() {}
  // Leaves auto-roll (switching the hub's auto-roll off).
  virtual void StopAutoRoll() {}
  // The roll button's auto-roll hint (auto-roll was unlocked).
  virtual void SetAutoRollTextActive(bool /*state*/) {}
};

}  // namespace game

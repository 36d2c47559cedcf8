#pragma once
// What the other layers call of `ICashGrabController`. Every operation does nothing by default.

#include <functional>

namespace game {

class ICashGrabController {
 public:
  virtual ~ICashGrabController() = default;
  virtual void IncreaseCashGrabTime(int durationMinutes);
  // The cash-grab mini-game of a chance card; `after` runs when it ends (at
  // once while the mini-game does not exist). `settle` runs right before the
  // claim's payout is saved, so whatever owed the game is cleared in that
  // same commit (at once, before `after`, when no game is played).
  virtual void CashGrabAction(std::function<void()> after, std::function<void()> settle = {}) {
    if (settle) settle();
    if (after) after();
  }
  bool isRunning = false;
};

}  // namespace game

#pragma once
// What the other layers call of `IRentFrenzyController`. Every operation does nothing by default.

namespace game {

class IRentFrenzyController {
 public:
  virtual ~IRentFrenzyController() = default;
  virtual void IncreaseRentFrenzyTime(int durationMinutes);
  bool isRunning = false;
  virtual void Initialize() {}
};

}  // namespace game

#pragma once
// What the other layers call of `IHighRollerController`. Every operation does nothing by default.

namespace game {

class IHighRollerController {
 public:
  virtual ~IHighRollerController() = default;
  virtual void IncreaseHighRollerTime(int durationMinutes);
  bool isRunning = false;
  virtual void Initialize() {}
  virtual void SetHighRollerStatus(bool /*active*/, bool /*isMax*/) {}
  virtual void ChangeMultiplier(bool /*isMax*/) {}
};

}  // namespace game

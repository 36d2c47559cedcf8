#pragma once
// What the other layers call of `IEventCalendarController`. Every operation does nothing by
// default.

namespace game {

class IEventCalendarController {
 public:
  virtual ~IEventCalendarController() = default;
  virtual void CheckPowerupActivation() {}
};

}  // namespace game

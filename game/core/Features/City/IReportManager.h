#pragma once
// What the other layers call of `IReportManager`. Every operation does nothing by default.

namespace game {

class IReportManager {
 public:
  virtual ~IReportManager() = default;
  virtual void StartReportManager() {}
  // The full history of attacks, opened from the settings menu.
  virtual void OpenOldReports() {}
};

}  // namespace game

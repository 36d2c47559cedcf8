#pragma once
// What the other layers call of `IBotManager`. Every operation does nothing by default.

#include <cstdint>

namespace game {

class IBotManager {
 public:
  virtual ~IBotManager() = default;
  // Schedules the bots' attacks (gameplay-scene start).
  virtual void StartBot() {}
  // Re-plans the bots after a new city.
  virtual void UpdateBot() {}
  virtual void MoneyChanged(uint64_t /*newMoney*/) {}
  virtual void SetShieldNotifications() {}
};

}  // namespace game

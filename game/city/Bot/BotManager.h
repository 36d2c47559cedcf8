#pragma once
// The simulated bots that attack the player.
// Stand-in until the bot planner is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class BotManager : public engine::Component {
 public:
  // Applies the attacks made while away and schedules the next ones.
  virtual void StartBot() {}
  // Switches the bots on or off for the city just reached.
  virtual void UpdateBot() {}
  // Re-plans the attacks when `newMoney` leaves the bots' money band.
  virtual void MoneyChanged(uint64_t /*newMoney*/) {}
  // Re-plans the local notifications about broken shields and city attacks.
  virtual void SetShieldNotifications() {}
};

}  // namespace game

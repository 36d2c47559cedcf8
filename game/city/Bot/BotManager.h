#pragma once
// The simulated bots that attack the player.
// Stand-in until the bot planner is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"

namespace game {

class BotManager : public engine::Component {
 public:
  // Applies the attacks made while away and schedules the next ones.
  virtual void StartBot() {}
  // Switches the bots on or off for the city just reached.
  virtual void UpdateBot() {}
};

}  // namespace game

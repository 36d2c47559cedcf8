#pragma once
// Player snapshots for the studio's analytics.
// Stand-in until the analytics integration is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <string>

#include "engine/scene/Component.h"

namespace game {

class VevivedivScript : public engine::Component {
 public:
  // Sends the snapshot "Player/" + `where` (net worth, cash, dice, city, ...).
  virtual void SendPlayerSnapshot(const std::string& /*where*/) {}
};

}  // namespace game

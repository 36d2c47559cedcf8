#pragma once
// The shield-to-dice event.
// Stand-in until the shield-to-dice event is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class ShieldToDiceController : public engine::Component {
 public:
  // From its configured city on, starts the event once.
  virtual void Activate(int32_t /*cityIndex*/) {}
  // Queues the panel while the event is active with unclaimed rewards.
  virtual void FinishedDice() {}
  // Adds `count` tokens (shields over the cap) while the event is active.
  virtual void GainToken(int32_t /*count*/) {}
};

}  // namespace game

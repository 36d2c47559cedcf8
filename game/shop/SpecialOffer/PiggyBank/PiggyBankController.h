#pragma once
// The piggy bank.
// Stand-in until the piggy bank is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankDataSO.h"

namespace game {

class PiggyBankController : public engine::Component {
 public:
  // Starts the first piggy bank configured for this trigger that was not created yet.
  virtual void CheckForActivatingPiggyBank(config::PiggyBankActivationType /*type*/,
                                           int32_t /*number*/) {}
  // Queues the panel of an active bank that holds enough dice to buy.
  virtual void FinishedDice() {}
  // A double: an active bank collects `rewardAmount` dice up to its capacity.
  virtual void DoubleRolledDice(int32_t /*rewardAmount*/) {}
};

}  // namespace game

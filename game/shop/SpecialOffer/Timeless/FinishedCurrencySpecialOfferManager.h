#pragma once
// The timeless offers shown when dice or cash run out.
// Stand-in until the timeless offers is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class FinishedCurrencySpecialOfferManager : public engine::Component {
 public:
  // Builds the current city's timeless dice and cash offers.
  virtual void CreateTimelessFinishedPackages() {}
  // Queues the first timeless dice offer whose multipliers contain `diceMulti`.
  virtual void ActivateTimelessFinishedDicePackage(int32_t /*diceMulti*/) {}
  // Queues, for the Build scene, the first timeless money offer that covers `moneyAmountNeeded`.
  virtual void ActivateTimelessFinishedMoneyPackage(uint64_t /*moneyAmountNeeded*/) {}
};

}  // namespace game

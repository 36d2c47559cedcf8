#pragma once
// The mixed offers.
// Stand-in until the mixed offers is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"

namespace game {

enum class MixedOfferCondition {
  OutOfDice = 0,
  StartOfTown = 1,
  StartOfSession = 2,
  StartOfDay = 3,
  AfterPurchases = 4,
  AlbumProgressUpdate = 5,
};

class MixedOfferController : public engine::Component {
 public:
  // Does nothing (the mixed offers never activate).
  virtual void MixedOfferCheckForActivation(MixedOfferCondition /*condition*/) {}
};

}  // namespace game

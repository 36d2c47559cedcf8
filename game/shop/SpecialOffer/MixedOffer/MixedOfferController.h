#pragma once
// The mixed offers.
// Stand-in until the mixed offers is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/ShopFeatures.h"

namespace game {

class MixedOfferController : public engine::Component, public IMixedOfferController {};

}  // namespace game

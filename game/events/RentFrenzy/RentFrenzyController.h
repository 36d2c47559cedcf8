#pragma once
// The rent-frenzy event.
// Stand-in until the rent-frenzy event is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/EventFeatures.h"

namespace game {

class RentFrenzyController : public engine::Component, public IRentFrenzyController {};

}  // namespace game

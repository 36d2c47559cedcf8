#pragma once
// The high-roller event: while it runs, the multiplier ladder is the
// high-roller one.
// Stand-in until the high-roller event is built: it offers what the player
// state store and the gameplay hub call, and does nothing. The feature's own
// issue fills in these operations here; callers keep calling them as they are.
// It lives with the gameplay scene and is reached through its hub, so the
// state store sees it only inside a gameplay scene.

#include "engine/scene/Component.h"
#include "game/core/Features/EventFeatures.h"

namespace game {

class HighRollerController : public engine::Component, public IHighRollerController {};

}  // namespace game

#pragma once
// The cash-grab event.
// Stand-in until the cash-grab event is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/EventFeatures.h"

namespace game {

class CashGrabController : public engine::Component, public ICashGrabController {};

}  // namespace game

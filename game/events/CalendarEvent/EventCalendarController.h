#pragma once
// The power-up event calendar.
// Stand-in until the event calendar is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/EventFeatures.h"

namespace game {

class EventCalendarController : public engine::Component, public IEventCalendarController {};

}  // namespace game

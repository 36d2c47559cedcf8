#pragma once
// The heist scene; it registers with the hub when its scene wakes.
// Stand-in until the heist feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/CityFeatures.h"

namespace game {

class HeistManager : public engine::Component, public IHeistManager {};

}  // namespace game

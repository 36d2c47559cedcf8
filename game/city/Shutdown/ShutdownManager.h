#pragma once
// The shutdown scene; it registers with the hub when its scene wakes.
// Stand-in until the shutdown feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/CityFeatures.h"

namespace game {

class ShutdownManager : public engine::Component, public IShutdownManager {};

}  // namespace game

#pragma once
// Player snapshots for the studio's analytics.
// Stand-in until the analytics integration is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/AnalyticsFeatures.h"

namespace game {

class VevivedivScript : public engine::Component, public IVevivedivScript {};

}  // namespace game

#pragma once
// XP as net worth and the level thresholds.
// Stand-in until the XP and level-up feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/RewardFeatures.h"

namespace game {

class XpManager : public engine::Component, public IXpManager {};

}  // namespace game

#pragma once
// The daily-reward panel.
// Stand-in until the daily-reward feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/Reward/IDailyRewardScript.h"

namespace game {

class DailyRewardScript : public engine::Component, public IDailyRewardScript {};

}  // namespace game

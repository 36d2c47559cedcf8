#pragma once
// The simulated bots that attack the player.
// Stand-in until the bot planner is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/CityFeatures.h"

namespace game {

class BotManager : public engine::Component, public IBotManager {};

}  // namespace game

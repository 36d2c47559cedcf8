#pragma once
// The build view; present while the build scene is loaded.
// Stand-in until the build view is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/CityFeatures.h"

namespace game {

class BuildManager : public engine::Component, public IBuildManager {};

}  // namespace game

#pragma once
// The data-driven tutorials that script the first rolls.
// Stand-in until the tutorial engine is built: no tutorial ever runs, so the
// board and the dice play freely. The feature's own issue fills in these
// operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/Board/ITutorialManager.h"

namespace game {

class TutorialManager : public engine::Component, public ITutorialManager {};

}  // namespace game

#pragma once
// Quick win: the daily tasks and the weekly milestone bar.
// Stand-in until the quick-win feature is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/Reward/IQuickWinController.h"

namespace game {

class QuickWinController : public engine::Component, public IQuickWinController {};

}  // namespace game

#pragma once
// The piggy bank.
// Stand-in until the piggy bank is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/ShopFeatures.h"

namespace game {

class PiggyBankController : public engine::Component, public IPiggyBankController {};

}  // namespace game

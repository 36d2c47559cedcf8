#pragma once
// The premium crown contest.
// Stand-in until the premium contest is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/TournamentFeatures.h"

namespace game {

class TournamentPremiumController : public engine::Component,
                                    public ITournamentPremiumController {};

}  // namespace game

#pragma once
// The single-player token tournament.
// Stand-in until the single tournament is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/TournamentFeatures.h"

namespace game {

class TournamentSingleController : public engine::Component, public ITournamentSingleController {};

}  // namespace game

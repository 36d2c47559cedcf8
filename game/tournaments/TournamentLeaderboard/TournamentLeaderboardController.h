#pragma once
// The daily leaderboard tournament.
// Stand-in until the leaderboard tournament is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/TournamentFeatures.h"

namespace game {

class TournamentLeaderboardController : public engine::Component,
                                        public ITournamentLeaderboardController {};

}  // namespace game

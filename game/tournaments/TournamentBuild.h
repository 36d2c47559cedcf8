#pragma once
// The tournaments subsystem's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// The single-player, daily leaderboard and premium tournaments, wired into the hub.
void BuildTournamentFeatures(GameplaySceneBuild& build);

}  // namespace game

#include "game/tournaments/TournamentBuild.h"

#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/GamePlay/Management/GameplaySceneBuild.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumController.h"
#include "game/tournaments/TournamentSingle/TournamentSingleController.h"

namespace game {

void BuildTournamentFeatures(GameplaySceneBuild& build) {
  GameManager& hub = build.hub;
  hub.tournamentSingleController =
      build.Add<TournamentSingleController>("TournamentSingleController");
  hub.tournamentLeaderboardController =
      build.Add<TournamentLeaderboardController>("TournamentLeaderboardController");
  hub.tournamentPremiumController =
      build.Add<TournamentPremiumController>("TournamentPremiumController");
}

}  // namespace game

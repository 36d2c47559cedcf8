#pragma once
// The daily tournament the kill tests play: one tournament of `milestones`
// milestones of `milestoneTokens` tokens each paying `milestoneDice` dice,
// and `points` for a shutdown, shielded or not.

#include <string>

#include "game/core/config/TournamentLeaderboardDataSO.h"

namespace tournamenttest {

inline game::config::TournamentLeaderboardDataSO KillTestTournament(const std::string& name,
                                                                    int points, int milestones,
                                                                    int milestoneTokens,
                                                                    int milestoneDice) {
  using Data = game::config::TournamentLeaderboardDataSO;
  Data data;
  Data::TournamentData tournament;
  tournament.name = name;
  tournament.persianName = "آزمون";
  for (int i = 0; i < milestones; ++i)
    tournament.milestoneData.push_back(
        {milestoneTokens, {game::config::Reward(game::config::DiceReward{milestoneDice})}});
  data.tournamentData.push_back(tournament);
  data.baseTournamentData.pointPerShutdown = points;
  data.baseTournamentData.pointPerShieldShutdown = points;
  return data;
}

}  // namespace tournamenttest

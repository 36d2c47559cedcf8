#pragma once
// The rows of a leaderboard reply, shared by the daily tournament and the
// premium contest: one row per listed player, the player's own marked, and
// the player appended when the list does not hold it. Each row shows its
// player's picture: the own one, or another player's from the picture store. A player outside the
// list carries the prizes of the rank the backend gives it, and is shown
// with that rank (ShownRank), not with the position after the last row.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/RewardConfig.h"
#include "game/tournaments/Records/TournamentLeaderBoardUserView.h"
#include "game/tournaments/Records/TournamentRecords.h"

namespace game {

// The shown prizes of one leaderboard position ("" or -1: none).
struct RankPrizes {
  std::string cash, dice, premium;
  int album = -1, pawn = -1;
};
// The first prize of each kind in `rewards` (none: no list).
RankPrizes RankPrizesOf(const config::RewardList* rewards);

struct LeaderboardRowSource {
  std::string playerId;  // the player's backend id ("" matches nobody)
  std::string playerName;
  int playerXp = 0;
  // The score of an appended own row.
  int playerScore = 0;
  // Ids that offer no invitation (friends, players invited already).
  std::vector<std::string> known;
  std::function<RankPrizes(int position)> prizes;
  // Where other players' downloaded pictures are kept.
  DataManager::TempProfile pictureFolder = DataManager::TempProfile::TournamentLeaderboard;
  // The invitation of a stranger's row.
  std::function<TournamentLeaderBoardUserView::Invite(const LeaderboardUserData&)> invite;
};

// (the player's row index, the rows): the index is the listed position, or
// for a player outside the list the backend's rank − 1 from rank 100 on and
// the number of listed rows below it.
std::pair<int, std::vector<TournamentLeaderBoardUserView>> BuildLeaderboardRows(
    const TournamentLeaderBoardData& data, const LeaderboardRowSource& source);

// The rank the player is shown with: its listed position's, else the backend's.
int ShownRank(const TournamentLeaderBoardData& data, const std::string& playerId, int playerIndex);

}  // namespace game

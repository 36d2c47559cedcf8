#pragma once
// The "TournamentLeaderboardInfo" document: the daily leaderboard tournament.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "platform/json/Json.h"

namespace game {

struct TournamentLeaderboardJsonData {
  // The result of the last finished slot the player had entered.
  struct TournamentLeaderboardFinishReward {
    int TournamentIndex = 0;
    int TotalToken = 0;
    int BotRandomSeed = 0;
    int BotDifficulty = 0;

    bool operator==(const TournamentLeaderboardFinishReward&) const = default;
  };

  bool IsFirstTimeActivated = false;
  // The player opened the tournament in the running slot.
  bool HasOpenedPanel = false;
  // All milestones of the running slot are done.
  bool FinishedMilestones = false;
  // The player collected the entry tokens in the running slot.
  bool EnteredTournament = false;
  // A finished slot's standing still has to be fetched and its prize claimed.
  bool HasOnlineReward = false;
  int CurrentToken = 0;
  int TotalToken = 0;
  int CurrentTournament = 0;
  int CurrentMilestone = 0;
  int CurrentRound = 0;
  // Copied into the finish record; a draw in [0, 2147483647) for a new document.
  int BotRandomSeed = 0;
  // End of the running slot (local); the day before creation at 00:00 for a new document.
  engine::DateTime ExpireTime;
  // Copied into the finish record; 0 (Easy).
  int botDifficulty = 0;
  std::optional<TournamentLeaderboardFinishReward> FinishReward;
  std::string CurrentOnlineTournamentId;
  std::string oldOnlineTournamendId;

  // A new document as the feature creates it: its seed drawn from `random`,
  // its end the day before `now` at midnight.
  static TournamentLeaderboardJsonData Create(const engine::DateTime& now, engine::Random& random) {
    TournamentLeaderboardJsonData data;
    data.BotRandomSeed = random.Range(0, 2147483647);
    data.ExpireTime = now.Date().AddDays(-1);
    return data;
  }

  bool operator==(const TournamentLeaderboardJsonData&) const = default;
};

PLATFORM_JSON_RECORD(TournamentLeaderboardJsonData::TournamentLeaderboardFinishReward,
                     TournamentIndex, TotalToken, BotRandomSeed, BotDifficulty)
PLATFORM_JSON_RECORD(TournamentLeaderboardJsonData, IsFirstTimeActivated, HasOpenedPanel,
                     FinishedMilestones, EnteredTournament, HasOnlineReward, CurrentToken,
                     TotalToken, CurrentTournament, CurrentMilestone, CurrentRound, BotRandomSeed,
                     ExpireTime, botDifficulty, FinishReward, CurrentOnlineTournamentId,
                     oldOnlineTournamendId)

}  // namespace game

#pragma once
// The "TournamentSingleInfo" document: the offline token tournament's progress.

#include <vector>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct TournamentSingleJsonData {
  // A tournament has been started on this device.
  bool IsFirstTimeActivated = false;
  // Points toward the current milestone.
  int CurrentToken = 0;
  // Index into the tournament list; may hold the list's length until next read.
  int CurrentTournament = 0;
  int CurrentMilestone = 0;
  // How often the cycle has wrapped around.
  int CurrentRound = 0;
  // Board indices of the tiles that carry tokens.
  std::vector<int> TokenTilesIndex;
  // Local time when the current tournament ends; the minimum date at first.
  engine::DateTime ExpireTime;

  bool operator==(const TournamentSingleJsonData&) const = default;
};

PLATFORM_JSON_RECORD(TournamentSingleJsonData, IsFirstTimeActivated, CurrentToken,
                     CurrentTournament, CurrentMilestone, CurrentRound, TokenTilesIndex, ExpireTime)

}  // namespace game

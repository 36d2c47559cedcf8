#pragma once
// The "PawnInfo" document: the active pawn and the owned pawns.

#include <vector>

#include "platform/json/Json.h"

namespace game {

struct PawnJsonData {
  // The PawnType value of the active pawn; 0 (Hat) on a first install.
  int ActivePawnIndex = 0;
  // PawnType values of the owned pawns in the order gained, without repeats.
  // Empty means only the hat is owned.
  std::vector<int> UnlockedPawnIndexes;

  bool operator==(const PawnJsonData&) const = default;
};

PLATFORM_JSON_RECORD(PawnJsonData, ActivePawnIndex, UnlockedPawnIndexes)

}  // namespace game

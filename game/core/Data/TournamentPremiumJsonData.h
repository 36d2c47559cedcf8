#pragma once
// The "TournamentPremiumInfo" document: the stored premium crown contest and
// its queue of crowns not yet submitted.

#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

// The source of crowns, saved as its number.
enum class TournamentPremiumFeatureToken { Purchase = 0, CommunityChest = 1 };

struct PendingTournamentPremiumFeatureToken {
  // The stored contest id when the crowns were earned.
  std::string tournamentId;
  // Item key (purchase price, or the chest's multiplier) -> earnings not yet
  // submitted; an object whose member names are the keys in decimal.
  std::map<int, int> pendingItemsCount;
  TournamentPremiumFeatureToken type = TournamentPremiumFeatureToken::Purchase;

  bool operator==(const PendingTournamentPremiumFeatureToken&) const = default;
};

struct TournamentPremiumJsonData {
  // End of the stored contest on the device's clock (local).
  engine::DateTime FinishTime;
  std::string TournamentId;
  bool GotServerData = false;
  // The stored contest's end rewards are settled.
  bool ReceivedReward = false;
  // The panel has shown itself for the stored contest.
  bool SeenPopup = false;
  std::vector<PendingTournamentPremiumFeatureToken> PendingTokens;

  bool operator==(const TournamentPremiumJsonData&) const = default;
};

PLATFORM_JSON_RECORD(PendingTournamentPremiumFeatureToken, tournamentId, pendingItemsCount, type)
PLATFORM_JSON_RECORD(TournamentPremiumJsonData, FinishTime, TournamentId, GotServerData,
                     ReceivedReward, SeenPopup, PendingTokens)

}  // namespace game

#pragma once
// The "TournamentPremiumInfo" document: the stored premium crown contest and
// its queue of crowns not yet submitted.

#include <cstdint>
#include <map>
#include <optional>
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

// The earning whose signed request was sent and not yet answered: sent again
// after a restart with the same seconds (so the same signature), which the
// backend counts once.
struct PremiumCrownSubmission {
  std::string tournamentId;
  TournamentPremiumFeatureToken type = TournamentPremiumFeatureToken::Purchase;
  int itemKey = 0;
  int64_t timestamp = 0;

  bool operator==(const PremiumCrownSubmission&) const = default;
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
  std::optional<PremiumCrownSubmission> SendingToken;
  // The seconds of the last signed crown submission: each later one signs a
  // later second, so no two earnings ever carry the same signature.
  int64_t LastCrownTimestamp = 0;
  // Contests replaced by a newer one before their end rewards were settled;
  // their standings are fetched and paid before they are forgotten.
  std::vector<std::string> UnsettledTournamentIds;

  bool operator==(const TournamentPremiumJsonData&) const = default;
};

PLATFORM_JSON_RECORD(PendingTournamentPremiumFeatureToken, tournamentId, pendingItemsCount, type)
PLATFORM_JSON_RECORD(PremiumCrownSubmission, tournamentId, type, itemKey, timestamp)
PLATFORM_JSON_RECORD(TournamentPremiumJsonData, FinishTime, TournamentId, GotServerData,
                     ReceivedReward, SeenPopup, PendingTokens, SendingToken, LastCrownTimestamp,
                     UnsettledTournamentIds)

}  // namespace game

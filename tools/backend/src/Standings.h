#pragma once
// What the backend's tournaments share: a period with its id, its players'
// and bots' points ranked into the reply body {"current", "top100"}, and the
// check of a submission's signature.

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/backend/src/BackendStore.h"

namespace localbackend::standings {

// A tournament's or contest's run.
struct Period {
  std::string id;
  int64_t startMs = 0;
  int64_t endMs = 0;
};

struct Entry {
  std::string userId;
  std::string userName;
  int avatar = 0;
  int netWorth = 0;
  int pawn = 0;
  int64_t points = 0;
  bool bot = false;
};

// A stable 64-bit hash (FNV-1a), so bots replay the same across restarts.
uint64_t Hash(std::string_view text);

// `ms` since the Unix epoch as an ISO 8601 UTC text.
std::string IsoUtc(int64_t ms);

// `names.size()` bots of `period` named in turn, ids `idPrefix` + number;
// each grows to `finalPoints(its hash)` by the period's end, in proportion to
// the share of it passed at `now`.
std::vector<Entry> Bots(const Period& period, int64_t now, std::span<const char* const> names,
                        const std::string& idPrefix,
                        const std::function<int64_t(uint64_t)>& finalPoints);

// Where a contest keeps its players' points: a table with the period's id,
// the account id, the points and the time of the last change, ranked by an
// index on (period, points DESC, updated) that each submission keeps up to
// date. The names are the features' own constants, never request input.
struct ScoreTable {
  const char* table;
  const char* period;
  const char* points;
};

// A player's entry with `points`, named and pictured from the profile summary
// it last pushed (a JSON text; a missing or broken one gives a plain entry).
Entry PlayerEntry(const std::string& id, int64_t points, const std::string& profile);

// The index statement that keeps `scores` ranked.
std::string RankingIndex(const ScoreTable& scores);

// The reply body {"current", "top100"} for `account` in the period `periodId`
// with the `bots` beside the players: more points first, players before bots
// on equal points, then earlier changes first (bots in their order); an
// account without points stands behind everyone who has some. Reads only the
// best hundred players and counts the rest through the index.
nlohmann::ordered_json Ranked(BackendStore& store, const ScoreTable& scores,
                              const std::string& periodId, std::vector<Entry> bots,
                              const std::string& account);

// A player's name as others see it: markup removed (anything between '<'
// and '>'), control characters dropped, at most kMaxNameLength characters.
inline constexpr std::size_t kMaxNameLength = 24;
std::string CleanName(std::string_view name);

// Whether `key` is the lower-case hex HMAC-SHA256 under `signingKey` of the
// id, the Unix seconds and the amount, compared in constant time.
bool SignatureMatches(const std::string& signingKey, const std::string& key, const std::string& id,
                      int64_t seconds, int64_t amount);

// The table of signatures already accepted, shared by every signed route.
std::vector<std::string> SignatureSchema();

enum class SignatureClaim {
  New,    // first use: now recorded for the account
  Again,  // the same account sent it before
  Taken,  // another account used it: a replay
};

// Records that `account` used the signature `key` made for the Unix
// `seconds`, within the caller's transaction, so that each signature counts
// for one account only. Signatures older than `windowSeconds` before
// `nowSeconds` are forgotten: the time window refuses them anyway.
SignatureClaim ClaimSignature(platform::db::Database& db, const std::string& key,
                              const std::string& account, int64_t seconds, int64_t nowSeconds,
                              int64_t windowSeconds);

}  // namespace localbackend::standings

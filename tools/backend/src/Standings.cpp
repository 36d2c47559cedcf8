/*
 * Ranks a period's players and bots into one reply, and checks and records the signatures of
 * submissions. Ranked reads the best players, builds each through PlayerEntry and CleanName,
 * merges in the entries that Bots derives from Hash, then counts who stands ahead of the asking
 * account. It expects the table to have the index from RankingIndex. SignatureMatches only
 * computes, while ClaimSignature needs the table from SignatureSchema and belongs after a
 * successful match. Nothing is kept in memory between calls; lasting state is in the database.
 */
#include "tools/backend/src/Standings.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/DateTime.h"
#include "platform/crypto/Crypto.h"
#include "platform/db/Sqlite.h"

namespace localbackend::standings {
namespace {

// Limits both the SQL read and the reply's list. The read must not take fewer rows than the list
// shows, or players could be missing from the merged top.
constexpr std::size_t kTopCount = 100;

}  // namespace

// Xors in each byte, then multiplies with the wraparound that unsigned arithmetic defines. Bots
// draws its values from the result, so changing a constant or the order of the steps changes the
// bots of past periods too.
uint64_t Hash(std::string_view text) {
  uint64_t h = 1469598103934665603ULL;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string IsoUtc(int64_t ms) {
  // Dividing by 1000.0 keeps the milliseconds, which an integer division would cut off.
  return engine::DateTime::FromUnixSeconds(double(ms) / 1000.0, engine::DateTimeKind::Utc)
      .ToRoundTripString();
}

std::vector<Entry> Bots(const Period& period, int64_t now, std::span<const char* const> names,
                        const std::string& idPrefix,
                        const std::function<int64_t(uint64_t)>& finalPoints) {
  // The share is 0 before the start and 1 after the end. The divisor is at least 1, so a period of
  // no length does not divide by zero.
  const double progress = std::clamp(
      double(now - period.startMs) / double(std::max<int64_t>(1, period.endMs - period.startMs)),
      0.0, 1.0);
  std::vector<Entry> bots;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The period's id is hashed along with the index, so the bot at index 3 keeps its id and name
    // from period to period but draws new looks and points.
    const uint64_t h = Hash(period.id + "/" + std::to_string(i));
    Entry bot;
    bot.userId = idPrefix + std::to_string(i);
    bot.userName = names[i];
    // The shifts take different bits of the hash for each value: avatar 0 to 11, net worth 1000 to
    // 200999, pawn 0 to 14.
    bot.avatar = int(h % 12);
    bot.netWorth = int(1000 + (h >> 8) % 200000);
    bot.pawn = int((h >> 24) % 15);
    // Rounded down: a bot with 301 final points has 150 when half of the period has passed.
    bot.points = int64_t(std::floor(double(finalPoints(h)) * progress));
    bot.bot = true;
    bots.push_back(std::move(bot));
  }
  return bots;
}

// The column order follows the query in Ranked: equality on the period, then points falling, then
// the earlier change. The table must name its time column updated_ms.
std::string RankingIndex(const ScoreTable& scores) {
  return std::string("CREATE INDEX IF NOT EXISTS ") + scores.table + "_ranked ON " + scores.table +
         " (" + scores.period + ", " + scores.points + " DESC, updated_ms)";
}

Entry PlayerEntry(const std::string& id, int64_t points, const std::string& profile) {
  Entry player;
  player.userId = id;
  player.points = points;
  player.userName = "بازیکن";
  // Parsing without exceptions turns broken text into a value that is not an object, so the
  // defaults above stay. Below, each member is checked by itself, and one of the wrong type leaves
  // only its own field at the default.
  const auto info = nlohmann::json::parse(profile, nullptr, false);
  if (info.is_object()) {
    if (auto name = info.find("Name"); name != info.end() && name->is_string()) {
      std::string clean = CleanName(name->get_ref<const std::string&>());
      if (!clean.empty()) player.userName = std::move(clean);
    }
    if (auto avatar = info.find("avatarIndex"); avatar != info.end() && avatar->is_number_integer())
      player.avatar = avatar->get<int>();
    if (auto worth = info.find("netWorth"); worth != info.end() && worth->is_number_integer())
      player.netWorth = worth->get<int>();
    if (auto pawn = info.find("pawnIndex"); pawn != info.end() && pawn->is_number_integer())
      player.pawn = pawn->get<int>();
  }
  return player;
}

namespace {

nlohmann::ordered_json Row(const Entry& e, int64_t rank) {
  return {{"userId", e.userId},          {"userName", e.userName},
          {"userIndexAvatar", e.avatar}, {"userAvatar", ""},
          {"netWorth", e.netWorth},      {"userPawnIndex", e.pawn},
          {"tokenAmount", e.points},     {"rank", rank}};
}

}  // namespace

nlohmann::ordered_json Ranked(BackendStore& store, const ScoreTable& scores,
                              const std::string& periodId, std::vector<Entry> bots,
                              const std::string& account) {
  const std::string table = scores.table;
  const std::string period = scores.period;
  const std::string points = scores.points;
  std::vector<Entry> best;
  std::optional<std::pair<int64_t, int64_t>> mine;  // points, updated_ms
  int64_t playersAhead = 0;
  store.With([&](platform::db::Database& db) {
    {
      // The table and column names are joined into the text because SQL parameters can stand only
      // for values. The left join keeps players who have no game_data row.
      auto rows = db.Prepare("SELECT s.account_id, s." + points + ", g.info FROM " + table +
                             " s LEFT JOIN game_data g ON g.account_id = s.account_id WHERE s." +
                             period + " = ?1 ORDER BY s." + points + " DESC, s.updated_ms LIMIT " +
                             std::to_string(kTopCount));
      rows.Bind(1, periodId);
      while (rows.Step())
        best.push_back(PlayerEntry(rows.ColumnText(0), rows.ColumnInt(1), rows.ColumnText(2)));
    }
    {
      auto own = db.Prepare("SELECT " + points + ", updated_ms FROM " + table + " WHERE " + period +
                            " = ?1 AND account_id = ?2");
      own.Bind(1, periodId).Bind(2, account);
      if (own.Step()) mine = std::pair{own.ColumnInt(0), own.ColumnInt(1)};
    }
    // Players ahead of this account, or with points at all when it has none.
    // Two range counts over the ranking index (an OR of the two would not
    // stay within it).
    const std::string count = "SELECT COUNT(*) FROM " + table + " WHERE " + period + " = ?1 AND ";
    // With no row of its own the account is compared as 0 points at the lowest possible time, so
    // the second count is zero and the first finds all players above 0.
    auto ahead = db.Prepare("SELECT (" + count + points + " > ?2) + (" + count + points +
                            " = ?2 AND updated_ms < ?3)");
    ahead.Bind(1, periodId)
        .Bind(2, mine ? mine->first : int64_t(0))
        .Bind(3, mine ? mine->second : std::numeric_limits<int64_t>::min());
    if (ahead.Step()) playersAhead = ahead.ColumnInt(0);
    return true;
  });

  // The top hundred of players and bots together lie within the best
  // hundred players and all the bots.
  std::vector<Entry> entries = std::move(best);
  entries.insert(entries.end(), std::make_move_iterator(bots.begin()),
                 std::make_move_iterator(bots.end()));
  // The sort must be stable: equal players keep the query's order by time, and equal bots keep
  // their index order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.points != b.points) return a.points > b.points;
    return !a.bot && b.bot;
  });
  nlohmann::ordered_json top = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < entries.size() && i < kTopCount; ++i)
    top.push_back(Row(entries[i], int64_t(i) + 1));
  const int64_t own = mine ? mine->first : 0;
  int64_t botsAhead = 0;
  // Goes over all entries, not just the listed ones. With 50 points, four players ahead and bots
  // at 60 and 50, only the bot at 60 counts, so the rank is 4 + 1 + 1 = 6.
  for (const Entry& e : entries)
    if (e.bot && (mine ? e.points > own : e.points > 0)) ++botsAhead;
  const nlohmann::ordered_json current = {{"tokenAmount", own},
                                          {"rank", playersAhead + botsAhead + 1}};
  return {{"current", current}, {"top100", top}};
}

std::string CleanName(std::string_view name) {
  std::string out;
  std::size_t characters = 0;
  bool inTag = false;
  // The limit counts characters kept, not bytes, so 24 two-byte letters fill 48 bytes. Tags and
  // dropped characters use up none of it: "<b>Ali</b>" gives "Ali".
  for (std::size_t i = 0; i < name.size() && characters < kMaxNameLength;) {
    const unsigned char lead = static_cast<unsigned char>(name[i]);
    // The first byte of a UTF-8 character tells its length, and stepping by whole characters keeps
    // the limit from cutting one in half.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view character = name.substr(i, length);
    i += length;
    // A '<' that is never closed drops the rest of the name.
    if (character == "<") {
      inTag = true;
      continue;
    }
    if (character == ">") {
      inTag = false;
      continue;
    }
    if (inTag || lead < 0x20 || lead == 0x7F || (lead >= 0x80 && lead < 0xC0)) continue;
    out.append(character);
    ++characters;
  }
  return out;
}

bool SignatureMatches(const std::string& signingKey, const std::string& key, const std::string& id,
                      int64_t seconds, int64_t amount) {
  const std::string message = id + std::to_string(seconds) + std::to_string(amount);
  const std::string expected =
      platform::crypto::ToHex(platform::crypto::HmacSha256(signingKey, message));
  // The sizes are compared first because CRYPTO_memcmp reads expected.size() bytes from both
  // texts.
  return key.size() == expected.size() &&
         CRYPTO_memcmp(key.data(), expected.data(), expected.size()) == 0;
}

std::vector<std::string> SignatureSchema() {
  return {
      "CREATE TABLE IF NOT EXISTS used_signatures (signature TEXT PRIMARY KEY, "
      "account_id TEXT NOT NULL, seconds INTEGER NOT NULL)",
      "CREATE INDEX IF NOT EXISTS used_signatures_by_time ON used_signatures (seconds)",
  };
}

SignatureClaim ClaimSignature(platform::db::Database& db, const std::string& key,
                              const std::string& account, int64_t seconds, int64_t nowSeconds,
                              int64_t windowSeconds) {
  // Rows stay for two windows, longer than a caller with a one-window check can accept them. At
  // 10000 with a window of 600, rows before 8800 go, while such a caller already refuses anything
  // before 9400.
  db.Prepare("DELETE FROM used_signatures WHERE seconds < ?1")
      .Bind(1, nowSeconds - 2 * windowSeconds)
      .Run();
  std::string owner;
  {
    auto find = db.Prepare("SELECT account_id FROM used_signatures WHERE signature = ?1");
    find.Bind(1, key);
    if (find.Step()) owner = find.ColumnText(0);
  }
  if (!owner.empty()) return owner == account ? SignatureClaim::Again : SignatureClaim::Taken;
  db.Prepare("INSERT INTO used_signatures (signature, account_id, seconds) VALUES (?1, ?2, ?3)")
      .Bind(1, key)
      .Bind(2, account)
      .Bind(3, seconds)
      .Run();
  return SignatureClaim::New;
}

}  // namespace localbackend::standings

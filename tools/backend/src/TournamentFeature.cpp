// The daily leaderboard tournament:
//   GET  /v0/tournaments/daily                 -> "data": {"tournament": {"_id", "startAt",
//                                                 "endAt"}, "serverTime"}: today's (UTC)
//   POST /v0/leaderboards/daily                {"key", "tournamentId", "tokenAmount",
//                                               "timestamp"} -> "data": {"tokenAmount", "rank"}
//   GET  /v0/leaderboards/daily                -> "data": {"current", "top100"}: today's standings
//   GET  /v0/leaderboards/daily/history/{id}   -> the same for the tournament `id`
//
// A submission is accepted only with the signature the game makes: HMAC-SHA256
// (lower-case hex) under the shared signing key of the tournament id, the
// Unix seconds and the score, the seconds within kTimestampWindowSeconds of
// the backend's clock, for a tournament that is running. The score kept is
// the highest submitted. Every tournament has bot players whose scores grow
// over its day, so a leaderboard is never empty.

#include <openssl/crypto.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <regex>

#include "engine/core/DateTime.h"
#include "platform/crypto/Crypto.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"
#include "tools/backend/src/Standings.h"

namespace localbackend {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
// Applies in both directions: a timestamp 600 seconds off passes, 601 is refused.
constexpr int64_t kTimestampWindowSeconds = 10 * 60;
constexpr int32_t kMaxScore = 10'000'000;
constexpr const char* kNotFound = "تورنمنت یافت نشد.";
constexpr const char* kBadRequest = "درخواست نامعتبر است.";
constexpr const char* kBadSignature = "امضای درخواست نامعتبر است.";

// A bot's place in this list goes into its id and hash. Append new names at the end, since an
// insertion would give the later ids other names.
const char* const kBotNames[] = {"آرش",  "نگار", "بهرام", "سارا",   "کاوه",  "مهسا", "رضا",
                                 "لیلا", "امید", "شیوا",  "بابک",   "ترانه", "پویا", "یاسمن",
                                 "کیان", "مریم", "فرهاد", "نازنین", "سینا",  "الناز"};

// A stable 64-bit hash (FNV-1a), so a tournament's bots are the same every run.
using TournamentRow = standings::Period;
// These names must match the tournament_scores columns in Schema, as they are joined into the SQL
// of Ranked and RankingIndex.
constexpr standings::ScoreTable kScores = {"tournament_scores", "tournament_id", "token_amount"};
using standings::IsoUtc;

// Each request works from the store and the clock alone. Today is the only place that records a
// tournament, so a submission or a history request finds one only after a standings or tournament
// request has been made on its day.
class TournamentFeature : public Feature {
 public:
  TournamentFeature(std::string signingKey, std::function<int64_t()> clockMs)
      : signingKey_(std::move(signingKey)), clockMs_(std::move(clockMs)) {}

  std::string Name() const override { return "tournaments"; }
  std::vector<std::string> Schema() const override {
    // Submit claims signatures, so their table is part of this schema. The ranking index stands
    // after its table, because SQLite cannot index a table that does not exist yet.
    std::vector<std::string> schema = standings::SignatureSchema();
    schema.insert(
        schema.end(),
        {
            "CREATE TABLE IF NOT EXISTS tournaments (id TEXT PRIMARY KEY, kind TEXT NOT NULL, "
            "start_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL)",
            "CREATE TABLE IF NOT EXISTS tournament_scores (tournament_id TEXT NOT NULL, "
            "account_id TEXT NOT NULL, token_amount INTEGER NOT NULL, updated_ms INTEGER NOT NULL, "
            "PRIMARY KEY (tournament_id, account_id))",
            standings::RankingIndex(kScores),
        });
    return schema;
  }

  // The handlers capture this feature and the store by reference, so both must outlive the routes.
  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Get("/v0/tournaments/daily",
               [this, &store](const httplib::Request& req, httplib::Response& res) {
                 if (!RequireAccount(store, req, res)) return;
                 // One reading of the clock serves both the choice of the day and serverTime, so
                 // the two agree even around midnight.
                 const int64_t now = NowMs();
                 const TournamentRow today = Today(store, now);
                 ReplyOk(res, {{"tournament",
                                {{"_id", today.id},
                                 {"startAt", IsoUtc(today.startMs)},
                                 {"endAt", IsoUtc(today.endMs)}}},
                               {"serverTime", IsoUtc(now)}});
               });

    routes.Post("/v0/leaderboards/daily",
                [this, &store](const httplib::Request& req, httplib::Response& res) {
                  auto account = RequireAccount(store, req, res);
                  if (!account) return;
                  auto body = JsonBody(req, res);
                  if (!body) return;
                  Submit(store, *account, *body, res);
                });

    routes.Get("/v0/leaderboards/daily",
               [this, &store](const httplib::Request& req, httplib::Response& res) {
                 auto account = RequireAccount(store, req, res);
                 if (!account) return;
                 const int64_t now = NowMs();
                 ReplyOk(res, Standings(store, Today(store, now), *account, now));
               });

    // The pattern admits the "daily-yyyyMMdd" ids that Today makes; its capture group is the id
    // looked up below.
    routes.Get(R"(/v0/leaderboards/daily/history/([A-Za-z0-9_-]{1,64}))",
               [this, &store](const httplib::Request& req, httplib::Response& res) {
                 auto account = RequireAccount(store, req, res);
                 if (!account) return;
                 const auto row = Find(store, req.matches[1].str());
                 if (!row) return ReplyFail(res, 404, kNotFound);
                 ReplyOk(res, Standings(store, *row, *account, NowMs()));
               });
  }

 private:
  // An empty clockMs_ means the system clock. A given one drives the day, the bots' progress, the
  // signature window and the stored times together.
  int64_t NowMs() const { return clockMs_ ? clockMs_() : UnixMillisNow(); }

  // Today's tournament (by the backend's UTC day), recorded at its first use.
  static TournamentRow Today(BackendStore& store, int64_t now) {
    TournamentRow row;
    // Rounds down to midnight UTC. At 90,000,000 ms the remainder is 3,600,000, so the day starts
    // at 86,400,000 and the id is "daily-19700102". Adding kDayMs before the second remainder
    // keeps times before 1970 rounding down as well.
    row.startMs = now - (((now % kDayMs) + kDayMs) % kDayMs);
    row.endMs = row.startMs + kDayMs;
    row.id = "daily-" + engine::DateTime::FromUnixSeconds(double(row.startMs) / 1000.0,
                                                          engine::DateTimeKind::Utc)
                            .ToString("yyyyMMdd");
    // The id follows from the day, so later calls on the same day meet the existing row and leave
    // it as it is.
    store.With([&](platform::db::Database& db) {
      return db
          .Prepare(
              "INSERT OR IGNORE INTO tournaments (id, kind, start_ms, end_ms) "
              "VALUES (?1, 'daily', ?2, ?3)")
          .Bind(1, row.id)
          .Bind(2, row.startMs)
          .Bind(3, row.endMs)
          .Run();
    });
    return row;
  }

  // Gives nothing for an id that was never recorded, which the callers answer with 404.
  static std::optional<TournamentRow> Find(BackendStore& store, const std::string& id) {
    return store.With([&](platform::db::Database& db) -> std::optional<TournamentRow> {
      auto find =
          db.Prepare("SELECT start_ms, end_ms FROM tournaments WHERE id = ?1 AND kind = 'daily'");
      find.Bind(1, id);
      if (!find.Step()) return std::nullopt;
      return TournamentRow{id, find.ColumnInt(0), find.ColumnInt(1)};
    });
  }

  // The checks run from cheap to costly: the fields, the signature and the time need no database,
  // so tournaments are looked up only for a signed and timely request. Only then is the score
  // written.
  void Submit(BackendStore& store, const std::string& account, const nlohmann::json& body,
              httplib::Response& res) {
    const auto key = TextField(body, "key", 64, false);
    const auto tournamentId = TextField(body, "tournamentId", 64, true);
    const auto score = body.find("tokenAmount");
    const auto timestamp = body.find("timestamp");
    if (!key || !tournamentId || score == body.end() || !score->is_number_integer() ||
        timestamp == body.end() || !timestamp->is_number_integer())
      return ReplyFail(res, 400, kBadRequest);
    const int64_t amount = score->get<int64_t>();
    const int64_t seconds = timestamp->get<int64_t>();
    // Zero is a valid score, and both ends of the range are included.
    if (amount < 0 || amount > kMaxScore) return ReplyFail(res, 400, kBadRequest);
    // Without a configured key no submission is accepted, since the empty test comes before the
    // comparison.
    if (signingKey_.empty() || !SignatureMatches(*key, *tournamentId, seconds, amount))
      return ReplyFail(res, 403, kBadSignature);
    const int64_t now = NowMs();
    // The signature covers these seconds, so a sender cannot freshen an old submission by changing
    // its timestamp.
    if (std::llabs(seconds - now / 1000) > kTimestampWindowSeconds)
      return ReplyFail(res, 403, "زمان درخواست نامعتبر است.");
    const auto row = Find(store, *tournamentId);
    if (!row) return ReplyFail(res, 404, kNotFound);
    // The start belongs to the tournament and the end does not, so at midnight exactly one day's
    // tournament is running.
    if (now >= row->endMs || now < row->startMs)
      return ReplyFail(res, 409, "این تورنمنت به پایان رسیده است.");
    const bool replay = store.With([&](platform::db::Database& db) {
      // The claim and the score share one transaction, so a signature is not marked as used
      // without its score being written.
      platform::db::Transaction transaction(db);
      // Only another account's signature stops here. The same account sending again goes on to the
      // update, so a retry after a lost reply gets a normal answer.
      if (standings::ClaimSignature(db, *key, account, seconds, now / 1000,
                                    kTimestampWindowSeconds) == standings::SignatureClaim::Taken)
        return true;
      // One row is kept for each tournament and account. With 500 stored, a submission of 300
      // leaves token_amount at 500.
      db.Prepare(
            "INSERT INTO tournament_scores (tournament_id, account_id, token_amount, "
            "updated_ms) VALUES (?1, ?2, ?3, ?4) ON CONFLICT(tournament_id, account_id) DO "
            "UPDATE SET token_amount = MAX(token_amount, excluded.token_amount), "
            "updated_ms = excluded.updated_ms")
          .Bind(1, row->id)
          .Bind(2, account)
          .Bind(3, amount)
          .Bind(4, now)
          .Run();
      transaction.Commit();
      return false;
    });
    if (replay) return ReplyFail(res, 403, kBadSignature);
    // The reply is read back after the write, so tokenAmount is the best score kept, which can be
    // higher than the one just sent.
    ReplyOk(res, Standings(store, *row, account, now)["current"]);
  }

  bool SignatureMatches(const std::string& key, const std::string& tournamentId, int64_t seconds,
                        int64_t amount) const {
    return standings::SignatureMatches(signingKey_, key, tournamentId, seconds, amount);
  }

  static nlohmann::ordered_json Standings(BackendStore& store, const TournamentRow& row,
                                          const std::string& account, int64_t now) {
    // Bots are computed anew for each request and never stored. Their final points lie between 10
    // and 409, so one that ends at 209 shows 104 at noon. For a past tournament the time stops at
    // its end, which gives the final points.
    std::vector<standings::Entry> entries =
        standings::Bots(row, std::min(now, row.endMs), kBotNames, "bot-",
                        [](uint64_t h) { return 10 + int64_t((h >> 32) % 400); });
    // Right at the start the bots still have 0 points, so an account without a score ranks first
    // until a player or a bot has some.
    return standings::Ranked(store, kScores, row.id, std::move(entries), account);
  }

  std::string signingKey_;
  std::function<int64_t()> clockMs_;
};

}  // namespace

// An empty clockMs selects the system clock, and an empty signingKey leaves the reading routes
// working while submissions are refused.
std::unique_ptr<Feature> MakeTournamentFeature(std::string signingKey,
                                               std::function<int64_t()> clockMs) {
  return std::make_unique<TournamentFeature>(std::move(signingKey), std::move(clockMs));
}

}  // namespace localbackend

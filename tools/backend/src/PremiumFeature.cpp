// The premium crown contest:
//   GET  /v0/tournaments/premium                -> "data": {"tournament": {"_id", "startAt",
//                                                  "endAt"}, "serverTime"}: this week's
//   GET  /v0/tournaments/premium/rewards        -> "data": {"rewards": [names]}: the real
//                                                  prizes, the first for rank 1
//   GET  /v0/leaderboards/premium               -> "data": {"current", "top100"}: its standings
//   GET  /v0/leaderboards/premium/rank/{id}     -> "data": {"tokenAmount", "rank"}
//   GET  /v0/leaderboards/premium/history/{id}  -> the standings of the contest `id`
//   POST /v0/shop/tournament-reward             {"price", "tournamentId", "key", "timestamp"}
//   POST /v0/events/community-chest/tournament-reward
//                                               {"threshold", "tournamentId", "key", "timestamp"}
//
// A contest runs a week (UTC, weeks counted from 1970-01-01). A crown
// submission is accepted only with the game's signature (HMAC-SHA256, lower-
// case hex, under the shared signing key, of the contest id, the Unix seconds
// and the price or threshold), for a running contest, with the seconds within
// kTimestampWindowSeconds of the backend's clock. A purchase earns its price
// over 15000 rounded up, a chest its threshold. Every accepted submission is
// kept: the same signed submission sent again is answered as accepted and
// counted once (before the time window is checked, so a resend after a long
// pause is still recognised). Bot players earn crowns over the week, so the
// standings are never empty.

#include <openssl/crypto.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/DateTime.h"
#include "platform/crypto/Crypto.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"
#include "tools/backend/src/Standings.h"

namespace localbackend {
namespace {

constexpr int64_t kWeekMs = 7LL * 24 * 60 * 60 * 1000;
// Applies in both directions, and the bound itself passes: 600 seconds off is accepted, 601 is
// not.
constexpr int64_t kTimestampWindowSeconds = 10 * 60;
// Largest price or threshold accepted. It bounds one submission's gain: a price of 100,000,000
// earns 6667 crowns, a threshold of that size earns the same number.
constexpr int64_t kMaxKey = 100'000'000;
constexpr const char* kNotFound = "تورنمنت یافت نشد.";
constexpr const char* kBadRequest = "درخواست نامعتبر است.";
constexpr const char* kBadSignature = "امضای درخواست نامعتبر است.";
constexpr const char* kBadTimestamp = "زمان درخواست نامعتبر است.";
constexpr const char* kEnded = "این تورنمنت به پایان رسیده است.";

// The real prizes of the first places.
const char* const kPrizeNames[] = {"گوشی هوشمند", "هدفون بی‌سیم",
                                   "کارت هدیه یک میلیون تومانی"};

const char* const kBotNames[] = {"آرمان", "نیلوفر", "بردیا",  "هانیه", "مانی", "پرستو",
                                 "سهیل",  "رویا",   "کامران", "آیدا",  "نیما", "غزل"};

using Contest = standings::Period;
// Names the table and its contest and score columns for the shared ranking code; it must agree
// with the CREATE TABLE in Schema.
constexpr standings::ScoreTable kCrowns = {"premium_crowns", "contest_id", "crowns"};
using standings::IsoUtc;

// Holds just the signing key and the clock; contests, crowns and submissions live in the store.
// The route handlers capture `this` and the store by reference, so both must outlive the server's
// threads.
class PremiumFeature : public Feature {
 public:
  PremiumFeature(std::string signingKey, std::function<int64_t()> clockMs)
      : signingKey_(std::move(signingKey)), clockMs_(std::move(clockMs)) {}

  std::string Name() const override { return "premium"; }
  std::vector<std::string> Schema() const override {
    // The signature helpers bring their own schema, which has to be applied along with the tables
    // below.
    std::vector<std::string> schema = standings::SignatureSchema();
    // premium_crowns holds a running total per contest and account, premium_submissions the single
    // entries behind it. The primary key of the latter has the same five columns that Accepted
    // searches by.
    schema.insert(
        schema.end(),
        {
            "CREATE TABLE IF NOT EXISTS premium_contests (id TEXT PRIMARY KEY, "
            "start_ms INTEGER NOT NULL, end_ms INTEGER NOT NULL)",
            "CREATE TABLE IF NOT EXISTS premium_crowns (contest_id TEXT NOT NULL, "
            "account_id TEXT NOT NULL, crowns INTEGER NOT NULL, updated_ms INTEGER NOT NULL, "
            "PRIMARY KEY (contest_id, account_id))",
            standings::RankingIndex(kCrowns),
            "CREATE TABLE IF NOT EXISTS premium_submissions (account_id TEXT NOT NULL, "
            "contest_id TEXT NOT NULL, source TEXT NOT NULL, item_key INTEGER NOT NULL, "
            "timestamp INTEGER NOT NULL, crowns INTEGER NOT NULL, received_ms INTEGER NOT NULL, "
            "PRIMARY KEY (account_id, contest_id, source, item_key, timestamp))",
        });
    return schema;
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Get("/v0/tournaments/premium", [this, &store](const httplib::Request& req,
                                                         httplib::Response& res) {
      if (!RequireAccount(store, req, res)) return;
      // Read once, so the week chosen and the serverTime reported belong to the same moment, even
      // at a week's turn.
      const int64_t now = NowMs();
      const Contest week = ThisWeek(store, now);
      ReplyOk(
          res,
          {{"tournament",
            {{"_id", week.id}, {"startAt", IsoUtc(week.startMs)}, {"endAt", IsoUtc(week.endMs)}}},
           {"serverTime", IsoUtc(now)}});
    });
    routes.Get("/v0/tournaments/premium/rewards",
               [&store](const httplib::Request& req, httplib::Response& res) {
                 if (!RequireAccount(store, req, res)) return;
                 nlohmann::json names = nlohmann::json::array();
                 for (const char* name : kPrizeNames) names.push_back(name);
                 ReplyOk(res, {{"rewards", names}});
               });
    routes.Get("/v0/leaderboards/premium",
               [this, &store](const httplib::Request& req, httplib::Response& res) {
                 auto account = RequireAccount(store, req, res);
                 if (!account) return;
                 const int64_t now = NowMs();
                 ReplyOk(res, Standings(store, ThisWeek(store, now), *account, now));
               });
    // The pattern limits an id to 64 letters, digits, _ and -, which covers the ids ThisWeek
    // makes. Other text does not match this route.
    routes.Get(R"(/v0/leaderboards/premium/rank/([A-Za-z0-9_-]{1,64}))",
               [this, &store](const httplib::Request& req, httplib::Response& res) {
                 auto account = RequireAccount(store, req, res);
                 if (!account) return;
                 const auto contest = Find(store, req.matches[1].str());
                 if (!contest) return ReplyFail(res, 404, kNotFound);
                 // Computes the full standings and sends just the caller's own part.
                 ReplyOk(res, Standings(store, *contest, *account, NowMs())["current"]);
               });
    // Also finds the running contest, since ThisWeek records a week as soon as it is asked for.
    routes.Get(R"(/v0/leaderboards/premium/history/([A-Za-z0-9_-]{1,64}))",
               [this, &store](const httplib::Request& req, httplib::Response& res) {
                 auto account = RequireAccount(store, req, res);
                 if (!account) return;
                 const auto contest = Find(store, req.matches[1].str());
                 if (!contest) return ReplyFail(res, 404, kNotFound);
                 ReplyOk(res, Standings(store, *contest, *account, NowMs()));
               });
    routes.Post("/v0/shop/tournament-reward",
                [this, &store](const httplib::Request& req, httplib::Response& res) {
                  Submit(store, req, res, "price");
                });
    routes.Post("/v0/events/community-chest/tournament-reward",
                [this, &store](const httplib::Request& req, httplib::Response& res) {
                  Submit(store, req, res, "threshold");
                });
  }

 private:
  // Falls back to the system clock when no clock was supplied. Request handlers call it, so a
  // supplied clock must bear calls from several threads.
  int64_t NowMs() const { return clockMs_ ? clockMs_() : UnixMillisNow(); }

  // Works out the week that holds `now` and records it, so that Find can look it up later. A week
  // in which nobody asked for the contest or its standings leaves no row, and its id then answers
  // 404.
  static Contest ThisWeek(BackendStore& store, int64_t now) {
    Contest c;
    // The double remainder keeps the offset from 0 to kWeekMs - 1 even for times before 1970,
    // where % gives a negative result: for now = -1 the offset is kWeekMs - 1 and the week starts
    // at -kWeekMs.
    c.startMs = now - (((now % kWeekMs) + kWeekMs) % kWeekMs);
    c.endMs = c.startMs + kWeekMs;
    // The id comes from the start date alone, so each request in a week arrives at the same one: a
    // start of 604,800,000 ms gives "premium-19700108".
    c.id = "premium-" +
           engine::DateTime::FromUnixSeconds(double(c.startMs) / 1000.0, engine::DateTimeKind::Utc)
               .ToString("yyyyMMdd");
    // Runs on each call; OR IGNORE makes the repeats harmless once the week's row exists.
    store.With([&](platform::db::Database& db) {
      return db
          .Prepare(
              "INSERT OR IGNORE INTO premium_contests (id, start_ms, end_ms) VALUES (?1, ?2, ?3)")
          .Bind(1, c.id)
          .Bind(2, c.startMs)
          .Bind(3, c.endMs)
          .Run();
    });
    return c;
  }

  // Gives nullopt for an id that was never recorded; callers check this before using the contest,
  // except where an accepted submission already implies the row.
  static std::optional<Contest> Find(BackendStore& store, const std::string& id) {
    return store.With([&](platform::db::Database& db) -> std::optional<Contest> {
      auto find = db.Prepare("SELECT start_ms, end_ms FROM premium_contests WHERE id = ?1");
      find.Bind(1, id);
      if (!find.Step()) return std::nullopt;
      return Contest{id, find.ColumnInt(0), find.ColumnInt(1)};
    });
  }

  // Adding 14999 before the integer division rounds up: a price of 1 gives 1, 15000 gives 1, 15001
  // gives 2 and 0 gives 0. Any other field counts as it stands.
  static int64_t CrownsOf(const std::string& field, int64_t key) {
    if (field == "price") return (key + 14999) / 15000;
    return key;
  }

  // Serves both POST routes; `field` names the body's number, picks the crown rule and is stored
  // as the submission's source. The checks run from cheap to costly: shape, range, signature,
  // earlier acceptance, time window, contest, and only then the write.
  void Submit(BackendStore& store, const httplib::Request& req, httplib::Response& res,
              const std::string& field) {
    auto account = RequireAccount(store, req, res);
    if (!account) return;
    auto body = JsonBody(req, res);
    if (!body) return;
    const auto key = TextField(*body, "key", 64, false);
    const auto contestId = TextField(*body, "tournamentId", 64, true);
    const auto value = body->find(field);
    const auto timestamp = body->find("timestamp");
    // Numbers sent as strings or with a fraction are refused here, so the get calls below convert
    // plain integers.
    if (!key || !contestId || value == body->end() || !value->is_number_integer() ||
        timestamp == body->end() || !timestamp->is_number_integer())
      return ReplyFail(res, 400, kBadRequest);
    const int64_t itemKey = value->get<int64_t>();
    const int64_t seconds = timestamp->get<int64_t>();
    if (itemKey < 0 || itemKey > kMaxKey) return ReplyFail(res, 400, kBadRequest);
    // The empty key is tested first, so a backend without one refuses each submission. Nothing
    // about the contest is looked up before the signature has matched.
    if (signingKey_.empty() || !SignatureMatches(*key, *contestId, seconds, itemKey))
      return ReplyFail(res, 403, kBadSignature);
    const int64_t now = NowMs();
    // Find can be dereferenced directly: a submission is stored only after its contest was found,
    // and no statement in this feature deletes contests. The standings are fresh, so a resend sees
    // the current rank, not the one from the first reply.
    if (Accepted(store, *account, *contestId, field, itemKey, seconds))
      return ReplyOk(res, Standings(store, *Find(store, *contestId), *account, now)["current"]);
    // The submission's time is in seconds and the clock in milliseconds, hence the division.
    if (std::llabs(seconds - now / 1000) > kTimestampWindowSeconds)
      return ReplyFail(res, 403, kBadTimestamp);
    const auto contest = Find(store, *contestId);
    if (!contest) return ReplyFail(res, 404, kNotFound);
    // The start belongs to the contest and the end does not: at exactly endMs the next week has
    // begun. A contest still to come gets the same answer as an ended one.
    if (now >= contest->endMs || now < contest->startMs) return ReplyFail(res, 409, kEnded);
    const int64_t crowns = CrownsOf(field, itemKey);
    // Separates a signature that was already claimed (403) from a database failure (500), which a
    // plain bool could not.
    enum class Stored { Yes, Replay, Failed };
    const Stored stored = store.With([&](platform::db::Database& db) {
      platform::db::Transaction transaction(db);
      // Claimed in the same transaction as the rows below, so claim and crowns are committed
      // together. Taken refuses a key even when Accepted found no matching submission for this
      // account.
      if (standings::ClaimSignature(db, *key, *account, seconds, now / 1000,
                                    kTimestampWindowSeconds) == standings::SignatureClaim::Taken)
        return Stored::Replay;
      // The && chain adds crowns only after the submission's row went in. The second statement
      // creates the account's total or adds to it: a total of 7 and a submission worth 2 leave 9.
      const bool ok =
          db.Prepare(
                "INSERT INTO premium_submissions (account_id, contest_id, source, item_key, "
                "timestamp, crowns, received_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
              .Bind(1, *account)
              .Bind(2, contest->id)
              .Bind(3, field)
              .Bind(4, itemKey)
              .Bind(5, seconds)
              .Bind(6, crowns)
              .Bind(7, now)
              .Run() &&
          db.Prepare(
                "INSERT INTO premium_crowns (contest_id, account_id, crowns, updated_ms) "
                "VALUES (?1, ?2, ?3, ?4) ON CONFLICT(contest_id, account_id) DO UPDATE SET "
                "crowns = crowns + excluded.crowns, updated_ms = excluded.updated_ms")
              .Bind(1, contest->id)
              .Bind(2, *account)
              .Bind(3, crowns)
              .Bind(4, now)
              .Run();
      // Reads as (ok && Commit()) ? Yes : Failed, so the commit is not tried after a failed
      // insert.
      return ok && transaction.Commit() ? Stored::Yes : Stored::Failed;
    });
    if (stored == Stored::Replay) return ReplyFail(res, 403, kBadSignature);
    if (stored == Stored::Failed) return ReplyFail(res, 500, "Request failed");
    // Computed after the commit, so the caller's crowns and rank include this submission.
    ReplyOk(res, Standings(store, *contest, *account, now)["current"]);
  }

  // The source is part of the match: a price of 30 and a threshold of 30 with the same timestamp
  // are two different submissions.
  static bool Accepted(BackendStore& store, const std::string& account,
                       const std::string& contestId, const std::string& field, int64_t itemKey,
                       int64_t seconds) {
    return store.With([&](platform::db::Database& db) {
      auto find = db.Prepare(
          "SELECT 1 FROM premium_submissions WHERE account_id = ?1 AND contest_id = ?2 AND "
          "source = ?3 AND item_key = ?4 AND timestamp = ?5");
      find.Bind(1, account).Bind(2, contestId).Bind(3, field).Bind(4, itemKey).Bind(5, seconds);
      return find.Step();
    });
  }

  bool SignatureMatches(const std::string& key, const std::string& contestId, int64_t seconds,
                        int64_t itemKey) const {
    return standings::SignatureMatches(signingKey_, key, contestId, seconds, itemKey);
  }

  // Bots are worked out anew for each request instead of being stored, then ranked together with
  // the accounts' saved crowns. Capping the time at endMs freezes them once the contest is over,
  // so its history stays put. The lambda maps a hash to a number from 1 to 60: upper bits of 125
  // give 1 + 125 % 60 = 6.
  static nlohmann::ordered_json Standings(BackendStore& store, const Contest& c,
                                          const std::string& account, int64_t now) {
    std::vector<standings::Entry> entries =
        standings::Bots(c, std::min(now, c.endMs), kBotNames, "premium-bot-",
                        [](uint64_t h) { return int64_t(1 + (h >> 32) % 60); });
    return standings::Ranked(store, kCrowns, c.id, std::move(entries), account);
  }

  std::string signingKey_;
  std::function<int64_t()> clockMs_;
};

}  // namespace

std::unique_ptr<Feature> MakePremiumFeature(std::string signingKey,
                                            std::function<int64_t()> clockMs) {
  return std::make_unique<PremiumFeature>(std::move(signingKey), std::move(clockMs));
}

}  // namespace localbackend

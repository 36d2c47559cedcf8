// Invite codes:
//   GET  /v0/invite/sender/get-code    -> "code": the caller's own code (made on first ask)
//   POST /v0/invite/receiver/set-code  {"code"} -> "senderUser": the code's owner
// A player uses one code, once, and never their own; the inviter and the
// newcomer become friends, and the inviter's next game-data pull reports the
// newcomer (type "add-friend"). Other players' device ids are never sent.

#include <algorithm>
#include <cctype>

#include "platform/crypto/Crypto.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"
#include "tools/backend/src/Standings.h"

namespace localbackend {
namespace {

// Length of the codes made here. Typed text may be up to kMaxTypedCode long and simply finds no
// owner when it matches no stored code.
constexpr std::size_t kCodeLength = 8;
constexpr std::size_t kMaxTypedCode = 32;
// Letters and digits that cannot be mistaken for one another.
constexpr char kCodeAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// Both limits are tested before a row is added: an inviter with 999 uses can gain one more, one
// with 1000 is refused.
constexpr int kMaxInvitesPerSender = 1000;
constexpr int kMaxFriends = 200;
constexpr const char* kBadCode = "کد دعوت معتبر نیست.";

// The alphabet has 32 characters (sizeof counts the terminating zero, hence the - 1), and 256 is a
// multiple of 32, so each character is equally likely. Byte 35 gives 35 % 32 = 3, the letter D. An
// alphabet of another length could favour its first characters.
std::string NewCode() {
  const std::string bytes = platform::crypto::RandomBytes(kCodeLength);
  std::string code;
  for (unsigned char b : bytes) code += kCodeAlphabet[b % (sizeof(kCodeAlphabet) - 1)];
  return code;
}

// Stored codes are upper case and are compared exactly, so typed text is raised to match. The
// unsigned char parameter matters: toupper is undefined for negative values, which bytes of UTF-8
// text can be as plain char.
std::string Normalised(std::string code) {
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return code;
}

// Runs a COUNT query whose single parameter is an id. A query that yields no row counts as 0, so a
// limit check built on it then passes.
int64_t Count(platform::db::Database& db, const char* sql, const std::string& id) {
  auto count = db.Prepare(sql);
  count.Bind(1, id);
  return count.Step() ? count.ColumnInt(0) : 0;
}

// The player as the other side sees them: name, avatar, picture; no device id.
nlohmann::json PlayerCard(platform::db::Database& db, const std::string& id) {
  // The LEFT JOIN keeps the row of an account that has no game data yet, and COALESCE turns its
  // missing columns into empty strings. The score of 0 passed to PlayerEntry below is a filler, as
  // the card shows no score.
  auto row = db.Prepare(
      "SELECT COALESCE(g.info, ''), COALESCE(a.avatar, '') FROM accounts a "
      "LEFT JOIN game_data g ON g.account_id = a.id WHERE a.id = ?1");
  row.Bind(1, id);
  std::string profile, avatar;
  if (row.Step()) {
    profile = row.ColumnText(0);
    avatar = row.ColumnText(1);
  }
  const standings::Entry e = standings::PlayerEntry(id, 0, profile);
  return {{"userName", e.userName},
          {"userIndexAvatar", e.avatar},
          {"userAvatar", avatar},
          {"deviceUniqueId", ""}};
}

class InviteFeature : public Feature {
 public:
  std::string Name() const override { return "invite"; }
  // The constraints carry the rules: account_id as primary key gives a player one code, UNIQUE
  // gives a code one owner, and receiver_id as primary key gives a newcomer one use. The index
  // serves the count of an inviter's uses.
  std::vector<std::string> Schema() const override {
    return {
        "CREATE TABLE IF NOT EXISTS invite_codes (account_id TEXT PRIMARY KEY, "
        "code TEXT NOT NULL UNIQUE)",
        // One row per newcomer: a code is used once per player.
        "CREATE TABLE IF NOT EXISTS invite_uses (receiver_id TEXT PRIMARY KEY, "
        "sender_id TEXT NOT NULL, created_ms INTEGER NOT NULL)",
        "CREATE INDEX IF NOT EXISTS invite_uses_sender ON invite_uses (sender_id)",
    };
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Get("/v0/invite/sender/get-code", [&store](const httplib::Request& req,
                                                      httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      const std::string code = store.With([&](platform::db::Database& db) -> std::string {
        {
          auto found = db.Prepare("SELECT code FROM invite_codes WHERE account_id = ?1");
          found.Bind(1, *account);
          if (found.Step()) return found.ColumnText(0);
        }
        // A fresh code; a clash with another's (rare) draws again.
        for (int attempt = 0; attempt < 8; ++attempt) {
          // OR IGNORE hides two different conflicts: the code belongs to someone else, or this
          // account already has a row. The count tells them apart. With no row for the account the
          // code clashed and the loop draws again; otherwise the stored code is read back and
          // returned, which need not be `fresh`.
          const std::string fresh = NewCode();
          if (db.Prepare("INSERT OR IGNORE INTO invite_codes (account_id, code) VALUES (?1, ?2)")
                  .Bind(1, *account)
                  .Bind(2, fresh)
                  .Run() &&
              Count(db, "SELECT COUNT(*) FROM invite_codes WHERE account_id = ?1", *account) > 0) {
            auto mine = db.Prepare("SELECT code FROM invite_codes WHERE account_id = ?1");
            mine.Bind(1, *account);
            if (mine.Step()) return mine.ColumnText(0);
          }
        }
        // Reached when no attempt left a readable row; the handler turns the empty string into a
        // 500.
        return "";
      });
      if (code.empty()) return ReplyFail(res, 500, "خطای سرور");
      ReplyJson(res, 200, {{"succeed", true}, {"code", code}});
    });

    routes.Post("/v0/invite/receiver/set-code", [&store](const httplib::Request& req,
                                                         httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      auto body = JsonBody(req, res);
      if (!body) return;
      auto typed = TextField(*body, "code", kMaxTypedCode, false);
      if (!typed || typed->size() < 2) return ReplyFail(res, 400, kBadCode);
      const std::string code = Normalised(*typed);
      // Filled in by the lambda below, whose own result is not used: a status other than 200 means
      // refused, with `refusal` as the reply's text.
      int status = 200;
      std::string refusal;
      nlohmann::json sender;
      store.With([&](platform::db::Database& db) {
        // The checks and the writes share one transaction, so the counts still hold when the rows
        // go in. Each refusal returns before anything has been written.
        platform::db::Transaction transaction(db);
        std::string senderId;
        {
          auto owner = db.Prepare("SELECT account_id FROM invite_codes WHERE code = ?1");
          owner.Bind(1, code);
          if (owner.Step()) senderId = owner.ColumnText(0);
        }
        if (senderId.empty()) {
          status = 404, refusal = kBadCode;
          return false;
        }
        if (senderId == *account) {
          status = 400,
          refusal = "نمی‌توانید کد دعوت خودتان را وارد کنید.";
          return false;
        }
        // Checked ahead of the insert so that a second use gets a 409 with its own message instead
        // of running into the primary key.
        if (Count(db, "SELECT COUNT(*) FROM invite_uses WHERE receiver_id = ?1", *account) > 0) {
          status = 409, refusal = "قبلا کد دعوت وارد کرده‌اید.";
          return false;
        }
        if (Count(db, "SELECT COUNT(*) FROM invite_uses WHERE sender_id = ?1", senderId) >=
            kMaxInvitesPerSender) {
          status = 429, refusal = "این کد دعوت به حداکثر استفاده رسیده است.";
          return false;
        }
        // One time for the use and both friendship rows.
        const int64_t now = UnixMillisNow();
        db.Prepare(
              "INSERT INTO invite_uses (receiver_id, sender_id, created_ms) VALUES (?1, ?2, ?3)")
            .Bind(1, *account)
            .Bind(2, senderId)
            .Bind(3, now)
            .Run();
        // Friends on both sides, while neither is full.
        const char* friends = "SELECT COUNT(*) FROM friendships WHERE account_id = ?1";
        // With either side at kMaxFriends no friendship is added, yet the invite still counts and
        // the inviter is still told. Otherwise two rows go in, one per direction, and OR IGNORE
        // leaves an existing friendship as it was.
        if (Count(db, friends, *account) < kMaxFriends &&
            Count(db, friends, senderId) < kMaxFriends)
          for (const auto& [a, b] : {std::pair{*account, senderId}, std::pair{senderId, *account}})
            db.Prepare(
                  "INSERT OR IGNORE INTO friendships (account_id, friend_id, created_ms) "
                  "VALUES (?1, ?2, ?3)")
                .Bind(1, a)
                .Bind(2, b)
                .Bind(3, now)
                .Run();
        // Queued under the inviter's account but carrying the newcomer's card, in the same
        // transaction as the use it reports.
        db.Prepare(
              "INSERT INTO pending_events (account_id, type, user) VALUES (?1, 'add-friend', ?2)")
            .Bind(1, senderId)
            .Bind(2, PlayerCard(db, *account).dump())
            .Run();
        // Built here because the database handle is available only inside With; it is sent only if
        // the commit below succeeds.
        sender = PlayerCard(db, senderId);
        if (!transaction.Commit()) {
          status = 500, refusal = "خطای سرور";
          return false;
        }
        return true;
      });
      if (status != 200) return ReplyFail(res, status, refusal);
      ReplyJson(res, 200, {{"succeed", true}, {"senderUser", sender}});
    });
  }
};

}  // namespace

std::unique_ptr<Feature> MakeInviteFeature() {
  return std::make_unique<InviteFeature>();
}

}  // namespace localbackend

// Phone sign-up:
//   POST /v0/auth/auth-start   {deviceUniqueId, vevivedivId, clientAppVersion, phoneNumber}
//                              -> a four-digit code "sent" to the number; the desktop has no
//                                 SMS, so the code is written to the backend's log
//   POST /v0/auth/auth-verify  {phoneNumber, confirmCode}
//                              -> the phone bound to the device's account and a fresh token
//                                 as the top-level "token"
// A code is good for kCodeLifetimeMs and kMaxAttempts wrong tries; a start
// while the number's code is still good sends that code again (so a player
// who lost the code page can go on), at most once per kResendGapMs: a start
// sooner than that is answered without sending anything.

#include <cstdio>

#include "engine/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

// Length limit passed for the device id, vevivedivId and app version.
constexpr std::size_t kMaxIdLength = 128;
constexpr int64_t kCodeLifetimeMs = 5 * 60 * 1000;
constexpr int64_t kResendGapMs = 10 * 1000;
constexpr int kMaxAttempts = 5;
// Pending codes kept at once; a start beyond it is refused until some expire.
constexpr int64_t kMaxPendingCodes = 10000;
constexpr const char* kBadBody = "درخواست نامعتبر است.";
constexpr const char* kBadNumber = "شماره به صورت صحیح وارد نشده!";
constexpr const char* kWrongCode = "کد وارد شده صحیح نیست.";
constexpr const char* kNoCode = "کد منقضی شده است، دوباره درخواست کنید.";
constexpr const char* kTooSoon = "لطفاً کمی بعد دوباره تلاش کنید.";

// True for empty text, so callers must check the length themselves.
bool AllDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// "09" followed by nine more digits. The size is tested first, which keeps the two index reads in
// range.
bool ValidPhone(const std::string& phone) {
  return phone.size() == 11 && phone[0] == '0' && phone[1] == '9' && AllDigits(phone);
}

// Packs four random bytes into 32 bits and keeps the last four decimal digits, zero-padded: bytes
// 0, 0, 1, 7 give 263 and so "0263". The loop variable is unsigned so that bytes above 127 do not
// turn negative.
std::string NewCode() {
  const std::string bytes = platform::crypto::RandomBytes(4);
  uint32_t value = 0;
  for (unsigned char b : bytes) value = value * 256 + b;
  char code[8];
  std::snprintf(code, sizeof code, "%04u", value % 10000u);
  return code;
}

// The "SMS": one line on the backend's standard output, where a player on the
// desktop reads it.
void SendCode(const std::string& phone, const std::string& code) {
  std::printf("local-backend: sign-up code for %s: %s\n", phone.c_str(), code.c_str());
  // Output to a pipe or file is buffered, so without the flush the code could show up long after
  // the player needs it.
  std::fflush(stdout);
  engine::Log::Info("Local backend: sign-up code for ", phone, ": ", code);
}

// Keeps no state of its own: pending codes live in signup_codes, and start and verify meet only
// through that table. The handlers hold `store` by reference, so it must outlive the routes.
class SignUpFeature : public Feature {
 public:
  std::string Name() const override { return "sign-up"; }
  // The phone is the primary key, so a number has at most one pending code. issued_ms fixes when
  // the code expires, while sent_ms only spaces out repeat sends.
  std::vector<std::string> Schema() const override {
    return {
        "CREATE TABLE IF NOT EXISTS signup_codes (phone TEXT PRIMARY KEY, device_id TEXT NOT NULL, "
        "vevivediv_id TEXT NOT NULL, app_version TEXT NOT NULL, code TEXT NOT NULL, "
        "attempts INTEGER NOT NULL, issued_ms INTEGER NOT NULL, sent_ms INTEGER NOT NULL)",
    };
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Post("/v0/auth/auth-start", [&store](const httplib::Request& req,
                                                httplib::Response& res) {
      auto body = JsonBody(req, res);
      if (!body) return;
      auto device = TextField(*body, "deviceUniqueId", kMaxIdLength, false);
      auto vevivedivId = TextField(*body, "vevivedivId", kMaxIdLength, true);
      auto version = TextField(*body, "clientAppVersion", kMaxIdLength, true);
      auto phone = TextField(*body, "phoneNumber", 16, false);
      if (!device || !vevivedivId || !version || !phone) return ReplyFail(res, 400, kBadBody);
      if (!ValidPhone(*phone)) return ReplyFail(res, 400, kBadNumber);
      enum class Outcome { Sent, AlreadySent, Full, Failed };
      std::string code;
      // The lambda only decides and stores; the reply and the sending wait for its outcome. `code`
      // is declared outside because SendCode needs it afterwards.
      const Outcome outcome = store.With([&](platform::db::Database& db) {
        platform::db::Transaction transaction(db);
        const int64_t now = UnixMillisNow();
        // Runs first so that the lookup and the count below see live codes only. A code issued at
        // 1,000,000 ms is gone from 1,300,000 ms on, the same boundary auth-verify uses.
        db.Prepare("DELETE FROM signup_codes WHERE issued_ms <= ?1")
            .Bind(1, now - kCodeLifetimeMs)
            .Run();
        auto find = db.Prepare(
            "SELECT code, sent_ms, attempts FROM signup_codes WHERE phone = ?1 AND device_id = ?2");
        find.Bind(1, *phone).Bind(2, *device);
        // A code with its tries used up counts as absent, so the else branch issues a new one. So
        // does a code requested from another device.
        if (find.Step() && find.ColumnInt(2) < kMaxAttempts) {
          if (now - find.ColumnInt(1) < kResendGapMs) return Outcome::AlreadySent;
          code = find.ColumnText(0);
          find.Reset();
          // issued_ms and attempts stay as they are: sending again neither extends the code's life
          // nor gives back used tries. A code sent again after four minutes has one minute left.
          db.Prepare("UPDATE signup_codes SET sent_ms = ?2 WHERE phone = ?1")
              .Bind(1, *phone)
              .Bind(2, now)
              .Run();
        } else {
          find.Reset();
          auto count = db.Prepare("SELECT COUNT(*) FROM signup_codes");
          // The 10,000th pending code is still accepted; the next start gets 503.
          if (count.Step() && count.ColumnInt(0) >= kMaxPendingCodes) return Outcome::Full;
          count.Reset();
          code = NewCode();
          // REPLACE, because the number may still have a row with a spent code or another device's
          // id, which a plain INSERT would collide with. Attempts restart at 0, and both times are
          // set to now.
          db.Prepare(
                "INSERT OR REPLACE INTO signup_codes (phone, device_id, vevivediv_id, "
                "app_version, code, attempts, issued_ms, sent_ms) "
                "VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6, ?6)")
              .Bind(1, *phone)
              .Bind(2, *device)
              .Bind(3, *vevivedivId)
              .Bind(4, *version)
              .Bind(5, code)
              .Bind(6, now)
              .Run();
        }
        // The code is sent only once it is committed, so a player never gets one that auth-verify
        // cannot find.
        return transaction.Commit() ? Outcome::Sent : Outcome::Failed;
      });
      switch (outcome) {
        // Answered like a real send, so the caller cannot tell that nothing went out.
        case Outcome::AlreadySent:
          return ReplyOk(res);
        case Outcome::Full:
          return ReplyFail(res, 503, kTooSoon);
        case Outcome::Failed:
          return ReplyFail(res, 500, "Request failed");
        case Outcome::Sent:
          break;
      }
      SendCode(*phone, code);
      ReplyOk(res);
    });

    routes.Post(
        "/v0/auth/auth-verify", [&store](const httplib::Request& req, httplib::Response& res) {
          auto body = JsonBody(req, res);
          if (!body) return;
          auto phone = TextField(*body, "phoneNumber", 16, false);
          auto code = TextField(*body, "confirmCode", 8, false);
          if (!phone || !code) return ReplyFail(res, 400, kBadBody);
          enum class Outcome { Verified, Wrong, NoCode, Failed };
          std::string token;
          const Outcome outcome = store.With([&](platform::db::Database& db) {
            platform::db::Transaction transaction(db);
            const int64_t now = UnixMillisNow();
            std::string expected, device, vevivedivId, version;
            int attempts = 0;
            {
              // Expired rows are removed only by auth-start, so age has to be tested here as well.
              // A missing row and an expired one give the same outcome.
              auto find = db.Prepare(
                  "SELECT code, device_id, vevivediv_id, app_version, attempts FROM signup_codes "
                  "WHERE phone = ?1 AND issued_ms > ?2");
              find.Bind(1, *phone).Bind(2, now - kCodeLifetimeMs);
              if (!find.Step()) return Outcome::NoCode;
              expected = find.ColumnText(0);
              device = find.ColumnText(1);
              vevivedivId = find.ColumnText(2);
              version = find.ColumnText(3);
              attempts = static_cast<int>(find.ColumnInt(4));
            }
            // Checked before the comparison: after the fifth wrong try has raised the count from 4
            // to 5, even the right code is refused.
            if (attempts >= kMaxAttempts) return Outcome::NoCode;
            if (*code != expected) {
              // Each wrong try counts; the last one voids the code.
              db.Prepare("UPDATE signup_codes SET attempts = attempts + 1 WHERE phone = ?1")
                  .Bind(1, *phone)
                  .Run();
              // A wrong try must be committed too, or its count would be lost and guessing would
              // have no limit.
              return transaction.Commit() ? Outcome::Wrong : Outcome::Failed;
            }
            // A code works once. Its removal shares a transaction with the account and token
            // changes, so they take effect together.
            db.Prepare("DELETE FROM signup_codes WHERE phone = ?1").Bind(1, *phone).Run();
            std::string id;
            {
              // The device comes from the stored row, not from this request, so the account is
              // tied to the device that asked for the code. An existing account keeps its id and
              // its other stored fields.
              auto find = db.Prepare("SELECT id FROM accounts WHERE device_id = ?1");
              find.Bind(1, device);
              if (find.Step()) id = find.ColumnText(0);
            }
            if (id.empty()) {
              // 12 random bytes become an id of 24 hex digits.
              id = platform::crypto::ToHex(platform::crypto::RandomBytes(12));
              db.Prepare(
                    "INSERT INTO accounts (id, device_id, vevivediv_id, app_version, created_ms) "
                    "VALUES (?1, ?2, ?3, ?4, ?5)")
                  .Bind(1, id)
                  .Bind(2, device)
                  .Bind(3, vevivedivId)
                  .Bind(4, version)
                  .Bind(5, now)
                  .Run();
            }
            // A number belongs to one account: the newest sign-up takes it.
            db.Prepare("UPDATE accounts SET phone_number = '' WHERE phone_number = ?1 AND id <> ?2")
                .Bind(1, *phone)
                .Bind(2, id)
                .Run();
            // Also covers a known device signing up with a new number, which overwrites its old
            // one.
            db.Prepare("UPDATE accounts SET phone_number = ?2 WHERE id = ?1")
                .Bind(1, id)
                .Bind(2, *phone)
                .Run();
            // Takes the open `db`, so the token is written along with the account. An empty token
            // means failure and skips the commit.
            token = IssueToken(db, id);
            return !token.empty() && transaction.Commit() ? Outcome::Verified : Outcome::Failed;
          });
          switch (outcome) {
            case Outcome::Wrong:
              return ReplyFail(res, 400, kWrongCode);
            case Outcome::NoCode:
              return ReplyFail(res, 400, kNoCode);
            case Outcome::Failed:
              return ReplyFail(res, 500, "Request failed");
            case Outcome::Verified:
              break;
          }
          ReplyJson(res, 200, {{"succeed", true}, {"data", "verified"}, {"token", token}});
        });
  }
};

}  // namespace

// The class is local to this file, so other code can create it only through this function.
std::unique_ptr<Feature> MakeSignUpFeature() {
  return std::make_unique<SignUpFeature>();
}

}  // namespace localbackend

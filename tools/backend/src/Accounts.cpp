/*
 * Issues and checks the bearer tokens that tie a request to an account, and holds the helpers the
 * routes share for time and body fields. IssueToken hands the plain token to the client and stores
 * its digest; RequireAccount digests what a request brings and looks for that row. Both measure
 * age with UnixMillisNow against the same lifetime, so their limits must stay in step.
 */
#include "tools/backend/src/Accounts.h"

#include <chrono>

#include "platform/crypto/Crypto.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {

std::vector<std::string> AccountSchema() {
  return {
      "CREATE TABLE IF NOT EXISTS accounts (id TEXT PRIMARY KEY, device_id TEXT NOT NULL UNIQUE, "
      "vevivediv_id TEXT NOT NULL DEFAULT '', app_version TEXT NOT NULL DEFAULT '', "
      "phone_number TEXT NOT NULL DEFAULT '', avatar TEXT NOT NULL DEFAULT '', "
      "created_ms INTEGER NOT NULL)",
      "CREATE TABLE IF NOT EXISTS tokens (token_digest TEXT PRIMARY KEY, "
      "account_id TEXT NOT NULL, issued_ms INTEGER NOT NULL)",
      "CREATE INDEX IF NOT EXISTS tokens_by_account ON tokens (account_id)",
      "CREATE INDEX IF NOT EXISTS tokens_by_age ON tokens (issued_ms)",
  };
}

int64_t UnixMillisNow() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

namespace {

// The same token gives the same digest each time, so a token is found by primary key without being
// stored itself.
std::string Digest(const std::string& token) {
  return platform::crypto::ToHex(platform::crypto::Sha256(token));
}

}  // namespace

// Deletes before it inserts, so callers run it inside a transaction and commit only on a non-empty
// result; otherwise a failed insert could cost the account its old token.
std::string IssueToken(platform::db::Database& db, const std::string& accountId) {
  const std::string token = platform::crypto::ToHex(platform::crypto::RandomBytes(32));
  const int64_t now = UnixMillisNow();
  // An account holds one token: the new one revokes the previous. Expired
  // tokens of every account go at the same time.
  const bool stored =
      db.Prepare("DELETE FROM tokens WHERE account_id = ?1 OR issued_ms <= ?2")
          .Bind(1, accountId)
          .Bind(2, now - kTokenLifetimeMs)
          .Run() &&
      db.Prepare("INSERT INTO tokens (token_digest, account_id, issued_ms) VALUES (?1, ?2, ?3)")
          .Bind(1, Digest(token))
          .Bind(2, accountId)
          .Bind(3, now)
          .Run();
  return stored ? token : std::string();
}

std::optional<std::string> RequireAccount(BackendStore& store, const httplib::Request& req,
                                          httplib::Response& res) {
  std::optional<std::string> account;
  if (auto token = BearerToken(req)) {
    account = store.With([&](platform::db::Database& db) -> std::optional<std::string> {
      auto find =
          db.Prepare("SELECT account_id FROM tokens WHERE token_digest = ?1 AND issued_ms > ?2");
      // The exact opposite of the `<=` in IssueToken's delete: a token aged exactly 30 days
      // (2592000000 ms) is already refused.
      find.Bind(1, Digest(*token)).Bind(2, UnixMillisNow() - kTokenLifetimeMs);
      if (!find.Step()) return std::nullopt;
      return find.ColumnText(0);
    });
  }
  // Missing, unknown and expired tokens get the same 401. Callers must return without writing a
  // reply of their own.
  if (!account) ReplyFail(res, 401, "لطفاً دوباره وارد شوید.", "Unauthorized Request");
  return account;
}

std::optional<std::string> TextField(const nlohmann::json& body, const char* name,
                                     std::size_t maxLength, bool allowEmpty) {
  auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  const std::string& text = it->get_ref<const std::string&>();
  // The limit counts bytes: a Persian letter takes two in UTF-8, so a limit of 128 holds 64 of
  // them.
  if (text.size() > maxLength || (!allowEmpty && text.empty())) return std::nullopt;
  return text;
}

}  // namespace localbackend

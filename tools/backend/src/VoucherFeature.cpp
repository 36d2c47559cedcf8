// Gift codes: POST /v0/voucher {"code", "claimId"} -> "data": the code's
// rewards ({"cash", "dice", "album", "powerups": {"megaheist": seconds}}),
// for a logged-in caller, each code once per account. The optional "claimId"
// names one claim: the same account sending the same code with the same
// claim again (a game that died before saving the answer) gets the same
// success once more, so the game can pay it; any other second use is
// refused. The codes come from
// vouchers.json in the backend's data folder (read for every request), an
// object with the list under "vouchers": {"code", the rewards, and "expired"
// true for a code no longer given}; without the file no code is valid.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/db/Sqlite.h"
#include "platform/fs/AtomicFile.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;
constexpr std::size_t kMaxCodeLength = 64;
constexpr std::size_t kMaxClaimIdLength = 128;
constexpr int kMaxRedemptionsPerAccount = 1000;
constexpr const char* kWrongCode = "کد هدیه معتبر نیست";
constexpr const char* kExpired = "کد هدیه منقضی شده است";
constexpr const char* kUsed = "شما این کد هدیه را از قبل استفاده کرده اید";

class VoucherFeature : public Feature {
 public:
  explicit VoucherFeature(fs::path file) : file_(std::move(file)) {}
  std::string Name() const override { return "voucher"; }
  std::vector<std::string> Schema() const override {
    return {
        "CREATE TABLE IF NOT EXISTS voucher_uses (account_id TEXT NOT NULL, "
        "code TEXT NOT NULL, created_ms INTEGER NOT NULL, PRIMARY KEY (account_id, code))",
        // The claim that used a code (a use without one has no row).
        "CREATE TABLE IF NOT EXISTS voucher_claims (account_id TEXT NOT NULL, "
        "code TEXT NOT NULL, claim_id TEXT NOT NULL, PRIMARY KEY (account_id, code))"};
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Post("/v0/voucher", [this, &store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      auto body = JsonBody(req, res);
      if (!body) return;
      auto code = TextField(*body, "code", kMaxCodeLength, false);
      if (!code) return ReplyFail(res, 400, kWrongCode);
      std::string claimId;
      if (body->contains("claimId")) {
        auto claim = TextField(*body, "claimId", kMaxClaimIdLength, true);
        if (!claim) return ReplyFail(res, 400, kWrongCode);
        claimId = *claim;
      }
      auto voucher = Find(*code);
      if (!voucher) return ReplyFail(res, 404, kWrongCode);
      // The claim that already used the code, asked again (also after the
      // code expired): the same answer.
      const bool repeated = !claimId.empty() && store.With([&](platform::db::Database& db) {
        auto same = db.Prepare(
            "SELECT 1 FROM voucher_claims WHERE account_id = ?1 AND code = ?2 AND claim_id = ?3");
        same.Bind(1, *account).Bind(2, *code).Bind(3, claimId);
        return same.Step();
      });
      if (!repeated && voucher->value("expired", false)) return ReplyFail(res, 410, kExpired);
      // The use is recorded before the reply: a code pays one account once.
      const int status = repeated ? 200 : store.With([&](platform::db::Database& db) {
        bool full = false;
        {
          auto count = db.Prepare("SELECT COUNT(*) FROM voucher_uses WHERE account_id = ?1");
          count.Bind(1, *account);
          full = count.Step() && count.ColumnInt(0) >= kMaxRedemptionsPerAccount;
        }
        if (full) return 429;
        platform::db::Transaction use(db);
        const bool inserted =
            db.Prepare(
                  "INSERT OR IGNORE INTO voucher_uses (account_id, code, created_ms) "
                  "VALUES (?1, ?2, CAST(strftime('%s','now') AS INTEGER) * 1000)")
                .Bind(1, *account)
                .Bind(2, *code)
                .Run() &&
            db.Changes() > 0;
        if (!inserted) return 409;
        if (!claimId.empty() &&
            !db.Prepare(
                   "INSERT INTO voucher_claims (account_id, code, claim_id) VALUES (?1, ?2, ?3)")
                 .Bind(1, *account)
                 .Bind(2, *code)
                 .Bind(3, claimId)
                 .Run())
          return 500;
        return use.Commit() ? 200 : 500;
      });
      if (status == 500) return ReplyFail(res, 500, kWrongCode);
      if (status == 409) return ReplyFail(res, 409, kUsed);
      if (status == 429) return ReplyFail(res, 429, kWrongCode);
      nlohmann::ordered_json data = nlohmann::ordered_json::object();
      for (const char* key : {"cash", "dice", "album", "powerups"})
        if (voucher->contains(key)) data[key] = (*voucher)[key];
      ReplyOk(res, data);
    });
  }

 private:
  std::optional<nlohmann::ordered_json> Find(const std::string& code) const {
    std::error_code ec;
    if (file_.empty() || !fs::exists(file_, ec)) return std::nullopt;
    if (fs::file_size(file_, ec) > kMaxConfigBytes) {
      engine::Log::Error("Local backend: ", file_.string(), " is larger than 64 KB");
      return std::nullopt;
    }
    auto bytes = platform::ReadFileBytes(file_);
    auto json =
        bytes ? nlohmann::ordered_json::parse(*bytes, nullptr, false) : nlohmann::ordered_json();
    if (!json.is_object() || !json.contains("vouchers") || !json["vouchers"].is_array()) {
      engine::Log::Error("Local backend: ", file_.string(),
                         " is not an object with a \"vouchers\" list");
      return std::nullopt;
    }
    for (const auto& entry : json["vouchers"])
      if (entry.is_object() && entry.value("code", std::string()) == code) return entry;
    return std::nullopt;
  }

  fs::path file_;
};

}  // namespace

std::unique_ptr<Feature> MakeVoucherFeature(std::filesystem::path configFile) {
  return std::make_unique<VoucherFeature>(std::move(configFile));
}

}  // namespace localbackend

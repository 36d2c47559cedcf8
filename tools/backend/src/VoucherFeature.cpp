// Gift codes: POST /v0/voucher {"code"} -> "data": the code's rewards
// ({"cash", "dice", "album", "powerups": {"megaheist": seconds}}), for a
// logged-in caller, each code once per account. The codes come from
// vouchers.json in the backend's data folder (read for every request), an
// object with the list under "vouchers": {"code", the rewards, and "expired"
// true for a code no longer given}; without the file no code is valid.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "tools/backend/src/Accounts.h"
#include "tools/backend/src/BackendFeatures.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxConfigBytes = 64 * 1024;
constexpr std::size_t kMaxCodeLength = 64;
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
        "code TEXT NOT NULL, created_ms INTEGER NOT NULL, PRIMARY KEY (account_id, code))"};
  }

  void AddRoutes(RouteTable& routes, BackendStore& store) override {
    routes.Post("/v0/voucher", [this, &store](const httplib::Request& req, httplib::Response& res) {
      auto account = RequireAccount(store, req, res);
      if (!account) return;
      auto body = JsonBody(req, res);
      if (!body) return;
      auto code = TextField(*body, "code", kMaxCodeLength, false);
      if (!code) return ReplyFail(res, 400, kWrongCode);
      auto voucher = Find(*code);
      if (!voucher) return ReplyFail(res, 404, kWrongCode);
      if (voucher->value("expired", false)) return ReplyFail(res, 410, kExpired);
      // The use is recorded before the reply: a code pays one account once.
      const int status = store.With([&](platform::db::Database& db) {
        auto count = db.Prepare("SELECT COUNT(*) FROM voucher_uses WHERE account_id = ?1");
        count.Bind(1, *account);
        if (count.Step() && count.ColumnInt(0) >= kMaxRedemptionsPerAccount) return 429;
        const bool inserted =
            db.Prepare(
                  "INSERT OR IGNORE INTO voucher_uses (account_id, code, created_ms) "
                  "VALUES (?1, ?2, CAST(strftime('%s','now') AS INTEGER) * 1000)")
                .Bind(1, *account)
                .Bind(2, *code)
                .Run() &&
            db.Changes() > 0;
        return inserted ? 200 : 409;
      });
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

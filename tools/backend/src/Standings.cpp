#include "tools/backend/src/Standings.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cmath>

#include "engine/core/DateTime.h"
#include "platform/crypto/Crypto.h"
#include "platform/db/Sqlite.h"

namespace localbackend::standings {
namespace {

constexpr std::size_t kTopCount = 100;

}  // namespace

uint64_t Hash(std::string_view text) {
  uint64_t h = 1469598103934665603ULL;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string IsoUtc(int64_t ms) {
  return engine::DateTime::FromUnixSeconds(double(ms) / 1000.0, engine::DateTimeKind::Utc)
      .ToRoundTripString();
}

std::vector<Entry> Bots(const Period& period, int64_t now, std::span<const char* const> names,
                        const std::string& idPrefix,
                        const std::function<int64_t(uint64_t)>& finalPoints) {
  const double progress = std::clamp(
      double(now - period.startMs) / double(std::max<int64_t>(1, period.endMs - period.startMs)),
      0.0, 1.0);
  std::vector<Entry> bots;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const uint64_t h = Hash(period.id + "/" + std::to_string(i));
    Entry bot;
    bot.userId = idPrefix + std::to_string(i);
    bot.userName = names[i];
    bot.avatar = int(h % 12);
    bot.netWorth = int(1000 + (h >> 8) % 200000);
    bot.pawn = int((h >> 24) % 15);
    bot.points = int64_t(std::floor(double(finalPoints(h)) * progress));
    bot.bot = true;
    bots.push_back(std::move(bot));
  }
  return bots;
}

void AddPlayers(BackendStore& store, const std::string& sql, const std::string& periodId,
                std::vector<Entry>& entries) {
  store.With([&](platform::db::Database& db) {
    auto rows = db.Prepare(sql);
    rows.Bind(1, periodId);
    while (rows.Step()) {
      Entry player;
      player.userId = rows.ColumnText(0);
      player.points = rows.ColumnInt(1);
      player.userName = "بازیکن";
      const auto info = nlohmann::json::parse(rows.ColumnText(2), nullptr, false);
      if (info.is_object()) {
        if (auto name = info.find("Name"); name != info.end() && name->is_string())
          player.userName = name->get<std::string>();
        if (auto avatar = info.find("avatarIndex");
            avatar != info.end() && avatar->is_number_integer())
          player.avatar = avatar->get<int>();
        if (auto worth = info.find("netWorth"); worth != info.end() && worth->is_number_integer())
          player.netWorth = worth->get<int>();
        if (auto pawn = info.find("pawnIndex"); pawn != info.end() && pawn->is_number_integer())
          player.pawn = pawn->get<int>();
      }
      entries.push_back(std::move(player));
    }
    return true;
  });
}

nlohmann::ordered_json Body(std::vector<Entry> entries, const std::string& account) {
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.points != b.points) return a.points > b.points;
    return !a.bot && b.bot;
  });
  nlohmann::ordered_json top = nlohmann::ordered_json::array();
  nlohmann::ordered_json current;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const int64_t rank = int64_t(i) + 1;
    if (!e.bot && e.userId == account) current = {{"tokenAmount", e.points}, {"rank", rank}};
    if (i < kTopCount)
      top.push_back({{"userId", e.userId},
                     {"userName", e.userName},
                     {"userIndexAvatar", e.avatar},
                     {"userAvatar", ""},
                     {"netWorth", e.netWorth},
                     {"userPawnIndex", e.pawn},
                     {"tokenAmount", e.points},
                     {"rank", rank}});
  }
  if (current.is_null()) {
    int64_t ahead = 0;
    for (const Entry& e : entries) ahead += e.points > 0;
    current = {{"tokenAmount", 0}, {"rank", ahead + 1}};
  }
  return {{"current", current}, {"top100", top}};
}

bool SignatureMatches(const std::string& signingKey, const std::string& key, const std::string& id,
                      int64_t seconds, int64_t amount) {
  const std::string message = id + std::to_string(seconds) + std::to_string(amount);
  const std::string expected =
      platform::crypto::ToHex(platform::crypto::HmacSha256(signingKey, message));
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

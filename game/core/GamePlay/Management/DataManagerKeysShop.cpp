// Shop and offer keys with rules of their own: the optional shield-to-dice
// time, the purchase counters and the online-offer time.

#include "engine/core/Log.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
constexpr const char* kShieldToDiceTimer = "ShieldToDiceTimer";
constexpr const char* kPurchaseTotalCount = "PurchaseTotalCount";
constexpr const char* kPurchaseTodayCount = "PurchaseTodayCount";
constexpr const char* kPurchaseLastDate = "PurchaseLastDate";
constexpr const char* kPurchaseAmountTotal = "PurchaseAmountTotal";
constexpr const char* kPurchaseCountForAverage = "PurchaseCountForAverage";
constexpr const char* kLastTimeGotOnlineOffers = "LastTimeGotOnlineOffers";

// Day stamps are yyyymmdd; earlier builds kept only the day of the month.
constexpr int kFirstFullDateStamp = 10000;

void AddTo(platform::PlayerPrefs& prefs, const char* key, int64_t amount) {
  prefs.SetInt(key, prefkeys::SaturatingAdd(prefs.GetInt(key, 0), amount));
}
}  // namespace

std::optional<engine::DateTime> DataManager::GetShieldToDiceTime() {
  if (!Prefs().HasKey(kShieldToDiceTimer)) return std::nullopt;
  const std::string text = Prefs().GetString(kShieldToDiceTimer, "");
  auto time = prefkeys::ParseDate(text, Clock().UtcOffsetMinutes());
  if (!time) {
    engine::Log::Warning("Preference ", kShieldToDiceTimer, " holds no date (\"", text,
                         "\"); it reads as none");
  }
  return time;
}

void DataManager::SetShieldToDiceTime(const std::optional<engine::DateTime>& time) {
  if (!time) {
    engine::Log::Error("Shield to Dice time is null");
    return;
  }
  prefkeys::WriteDate(Prefs(), kShieldToDiceTimer, *time);
}

// Purchases are counted per calendar day: the stored day is the full date, so
// the same day of another month is another day.
void DataManager::CheckAndResetTodayCount() {
  const int today = prefkeys::DateStamp(Clock().Now());
  const int stored = Prefs().GetInt(kPurchaseLastDate, 0);
  if (stored == today) return;
  if (stored > 0 && stored < kFirstFullDateStamp && stored == Clock().Now().Day()) {
    // Written by an earlier build on a day with today's day of the month:
    // taken as today, so the count of today is kept.
    Prefs().SetInt(kPurchaseLastDate, today);
    return;
  }
  Prefs().SetInt(kPurchaseTodayCount, 0);
  Prefs().SetInt(kPurchaseLastDate, today);
}

int DataManager::GetPurchaseTodayCount() {
  CheckAndResetTodayCount();
  return Prefs().GetInt(kPurchaseTodayCount, 0);
}

void DataManager::IncrementPurchaseTotalCount() {
  AddTo(Prefs(), kPurchaseTotalCount, 1);
  CheckAndResetTodayCount();
  Prefs().SetInt(kPurchaseTodayCount, prefkeys::SaturatingAdd(GetPurchaseTodayCount(), 1));
  Prefs().SetInt(kPurchaseLastDate, prefkeys::DateStamp(Clock().Now()));
}

void DataManager::IncrementAveragePurchaseCount(int price) {
  // The sum of all prices stops at the 32-bit limit instead of wrapping.
  AddTo(Prefs(), kPurchaseAmountTotal, price);
  AddTo(Prefs(), kPurchaseCountForAverage, 1);
}

void DataManager::SetLastTimeGotOnlineOffers(const engine::DateTime& time) {
  Prefs().SetString(kLastTimeGotOnlineOffers, prefkeys::FormatTicks(time));
  Prefs().Save();
}

}  // namespace game

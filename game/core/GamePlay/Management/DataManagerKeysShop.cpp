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
}  // namespace

std::optional<engine::DateTime> DataManager::GetShieldToDiceTime() {
  return prefkeys::ReadStoredDate(Prefs(), Clock(), kShieldToDiceTimer, "it reads as none");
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
  const engine::DateTime now = Clock().Now();
  const int today = prefkeys::DateStamp(now);
  const int stored = Prefs().GetInt(kPurchaseLastDate, 0);
  if (stored == today) return;
  if (stored > 0 && stored < kFirstFullDateStamp && stored == now.Day()) {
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
  prefkeys::AddTo(Prefs(), kPurchaseTotalCount, 1);
  // The check leaves today's count (0 on a new day) and today's date stored.
  CheckAndResetTodayCount();
  prefkeys::AddTo(Prefs(), kPurchaseTodayCount, 1);
}

void DataManager::IncrementAveragePurchaseCount(int price) {
  // The sum of all prices stops at the 32-bit limit instead of wrapping.
  prefkeys::AddTo(Prefs(), kPurchaseAmountTotal, price);
  prefkeys::AddTo(Prefs(), kPurchaseCountForAverage, 1);
}

void DataManager::SetLastTimeGotOnlineOffers(const engine::DateTime& time) {
  Prefs().SetString(kLastTimeGotOnlineOffers, prefkeys::FormatTicks(time));
  Prefs().Save();
}

}  // namespace game

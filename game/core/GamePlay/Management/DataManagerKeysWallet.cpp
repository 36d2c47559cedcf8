// Wallet and progression keys served from the value caches, the free-dice
// timer and the exact heist bonus.

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/Features/Board/IBottomGameplayMenu.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/DataManagerKeysStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {
constexpr const char* kTotalMoney = "TotalMoney";
constexpr uint64_t kDefaultTotalMoney = 2500;
constexpr const char* kTotalDice = "TotalDice";
constexpr int kDefaultTotalDice = 20;
constexpr const char* kDiceMaxCapacity = "DiceMaxCapacity";
constexpr int kDefaultDiceMaxCapacity = 35;
constexpr const char* kXP = "XP";
constexpr const char* kCityLevel = "CityLevel";
constexpr const char* kCityVisitLevel = "CityVisitLevel";
constexpr const char* kFreeDiceStartTimer = "FreeDiceStartTimerKey";
constexpr const char* kAutoRollActive = "AutoRollActive";
constexpr const char* kExtraHeistReward = "ExtraHeistReward";

// An amount kept as decimal text; a text that is no amount is logged and
// gives `fallback`.
uint64_t ReadAmount(platform::PlayerPrefs& prefs, const char* key, uint64_t fallback) {
  auto text = prefkeys::ReadStoredText(prefs, key);
  if (!text) return fallback;
  if (auto amount = prefkeys::ParseUnsigned64(*text)) return *amount;
  engine::Log::Warning("Preference ", key, " holds no amount (\"", *text, "\"); ", fallback,
                       " is used");
  return fallback;
}

// A float amount saved by older builds, cut to a whole unsigned amount.
uint64_t AmountFromFloat(float value) {
  if (!(value > 0)) return 0;  // also NaN
  if (value >= 18446744073709551616.0f) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(value);
}

// One cached integer key: a read fills the cache, a write updates both.
int ReadCachedInt(platform::PlayerPrefs& prefs, const char* key, int fallback, int& cached,
                  bool& isCached) {
  if (!isCached) {
    cached = prefs.GetInt(key, fallback);
    isCached = true;
  }
  return cached;
}

}  // namespace

uint64_t DataManager::GetTotalMoney() {
  if (!isCachedTotalMoney) {
    cachedTotalMoney = ReadAmount(Prefs(), kTotalMoney, kDefaultTotalMoney);
    isCachedTotalMoney = true;
  }
  return cachedTotalMoney;
}

void DataManager::SetTotalMoney(uint64_t coins) {
  cachedTotalMoney = coins;
  Prefs().SetString(kTotalMoney, std::to_string(coins));
}

int DataManager::GetTotalDice() {
  if (!isCachedTotalDice) {
    // Dice are never below none.
    const int stored =
        ReadCachedInt(Prefs(), kTotalDice, kDefaultTotalDice, cachedTotalDice, isCachedTotalDice);
    cachedTotalDice =
        int(prefkeys::InRange(stored, 0, std::numeric_limits<int>::max(), kTotalDice));
  }
  return cachedTotalDice;
}

void DataManager::SetTotalDice(int dice) {
  cachedTotalDice = dice;
  Prefs().SetInt(kTotalDice, dice);
}

int DataManager::GetDiceMaxCapacity() {
  return ReadCachedInt(Prefs(), kDiceMaxCapacity, kDefaultDiceMaxCapacity, cachedDiceMaxCapacity,
                       isCachedDiceMaxCapacity);
}

void DataManager::SetDiceMaxCapacity(int capacity) {
  cachedDiceMaxCapacity = capacity;
  Prefs().SetInt(kDiceMaxCapacity, capacity);
  // Every display of the gameplay HUD that depends on the dice.
  if (IBottomGameplayMenu* menu = IUiBoardView::Current().bottomGameplayMenu()) {
    menu->ShowDice();
  } else {
    engine::Log::Debug("Dice display not refreshed (no gameplay HUD)");
  }
}

void DataManager::DeleteDiceMaxCapacity() {
  Prefs().DeleteKey(kDiceMaxCapacity);
  cachedDiceMaxCapacity = kDefaultDiceMaxCapacity;
  isCachedDiceMaxCapacity = false;
}

int DataManager::GetXP() {
  return ReadCachedInt(Prefs(), kXP, 0, cachedXP, isCachedXP);
}

void DataManager::SetXP(int xp) {
  cachedXP = xp;
  Prefs().SetInt(kXP, xp);
}

int DataManager::GetCityLevel() {
  return ReadCachedInt(Prefs(), kCityLevel, 0, cachedCityLevel, isCachedCityLevel);
}

void DataManager::SetCityLevel(int newCityLevel) {
  cachedCityLevel = newCityLevel;
  Prefs().SetInt(kCityLevel, newCityLevel);
}

int DataManager::GetVisitCityLevel() {
  return ReadCachedInt(Prefs(), kCityVisitLevel, 0, cachedVisitCityLevel, isCachedVisitCityLevel);
}

void DataManager::SetVisitCityLevel(int newCityLevel) {
  cachedVisitCityLevel = newCityLevel;
  Prefs().SetInt(kCityVisitLevel, newCityLevel);
}

engine::DateTime DataManager::GetFreeDiceTimer() {
  if (isCachedFreeDiceTimer) return cachedFreeDiceTimer;
  if (auto stored = prefkeys::ReadStoredDate(Prefs(), Clock(), kFreeDiceStartTimer,
                                             "the free-dice hour starts now")) {
    cachedFreeDiceTimer = *stored;
    isCachedFreeDiceTimer = true;
    return cachedFreeDiceTimer;
  }
  // The free-dice hour starts at the first read.
  SetFreeDiceTimer(Clock().Now());
  return cachedFreeDiceTimer;
}

void DataManager::SetFreeDiceTimer(const engine::DateTime& newTime) {
  // The cache holds what the store reads back (whole seconds).
  cachedFreeDiceTimer = prefkeys::ToStoredPrecision(newTime);
  isCachedFreeDiceTimer = true;
  prefkeys::WriteDate(Prefs(), kFreeDiceStartTimer, cachedFreeDiceTimer);
}

int DataManager::GetAutoRollActive() {
  return ReadCachedInt(Prefs(), kAutoRollActive, 0, cachedAutoRollActive, isCachedAutoRollActive);
}

void DataManager::SetAutoRollActive(int autoRollState) {
  cachedAutoRollActive = autoRollState;
  Prefs().SetInt(kAutoRollActive, autoRollState);
}

void DataManager::DeleteAutoRollActive() {
  Prefs().DeleteKey(kAutoRollActive);
  cachedAutoRollActive = 0;
  isCachedAutoRollActive = false;
}

uint64_t DataManager::GetExtraHeistReward() {
  // Kept as decimal text so that every amount reads back exactly; older builds
  // saved a float, which is still read when no text is stored.
  if (prefkeys::ReadStoredText(Prefs(), kExtraHeistReward)) {
    return ReadAmount(Prefs(), kExtraHeistReward, 0);
  }
  return AmountFromFloat(Prefs().GetFloat(kExtraHeistReward, 0.0f));
}

void DataManager::SetExtraHeistReward(uint64_t extraReward) {
  Prefs().SetString(kExtraHeistReward, std::to_string(extraReward));
}

void DataManager::DeleteExtraHeistReward() {
  Prefs().DeleteKey(kExtraHeistReward);
}

}  // namespace game

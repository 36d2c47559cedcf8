// Wallet keys: value caches, exact amounts and the free-dice timer.

#include <limits>

#include "tests/game/core/keys/KeysFixture.h"

namespace keystest {
namespace {

// Checks the wallet keys from both sides: through the accessors on dm and through the raw values
// in prefs. Writing to prefs directly after a read shows whether the next read comes from the
// cache or the store, and ClearValueCaches forces it back to the store. Money and the heist bonus
// are kept as decimal text, so their tests look at exact amounts, at texts that are no amount and
// at older float values. The free-dice timer follows the same cache rule with a date.
TEST_F(KeysTest, CachedKeysAreReadFromTheStoreOnlyOnce) {
  EXPECT_EQ(dm->GetTotalMoney(), 2500u);
  EXPECT_EQ(dm->GetTotalDice(), 20);
  EXPECT_EQ(dm->GetDiceMaxCapacity(), 35);
  EXPECT_EQ(dm->GetXP(), 0);
  EXPECT_EQ(dm->GetCityLevel(), 0);
  EXPECT_EQ(dm->GetVisitCityLevel(), 0);
  EXPECT_EQ(dm->GetAutoRollActive(), 0);
  // Written behind the accessors' back: the caches still serve the old values.
  prefs.SetString("TotalMoney", "9");
  for (const char* key :
       {"TotalDice", "DiceMaxCapacity", "XP", "CityLevel", "CityVisitLevel", "AutoRollActive"}) {
    prefs.SetInt(key, 9);
  }
  EXPECT_EQ(dm->GetTotalMoney(), 2500u);
  EXPECT_EQ(dm->GetTotalDice(), 20);
  EXPECT_EQ(dm->GetDiceMaxCapacity(), 35);
  EXPECT_EQ(dm->GetXP(), 0);
  EXPECT_EQ(dm->GetCityLevel(), 0);
  EXPECT_EQ(dm->GetVisitCityLevel(), 0);
  EXPECT_EQ(dm->GetAutoRollActive(), 0);
  // After a wipe the caches are forgotten.
  dm->ClearValueCaches();
  EXPECT_EQ(dm->GetTotalMoney(), 9u);
  EXPECT_EQ(dm->GetTotalDice(), 9);
  EXPECT_EQ(dm->GetCityLevel(), 9);
}

TEST_F(KeysTest, SettersUpdateCacheAndStore) {
  // This read fills the cache first. A setter that wrote only to the store would then still return
  // the old value below.
  dm->GetTotalDice();
  dm->SetTotalDice(44);
  EXPECT_EQ(dm->GetTotalDice(), 44);
  EXPECT_EQ(prefs.GetInt("TotalDice", 0), 44);
  dm->SetCityLevel(3);
  EXPECT_EQ(dm->GetCityLevel(), 3);
  dm->SetXP(120);
  EXPECT_EQ(dm->GetXP(), 120);
}

TEST_F(KeysTest, DeletingCapacityAndAutoRollResetsTheirCaches) {
  dm->SetDiceMaxCapacity(50);
  EXPECT_EQ(dm->GetDiceMaxCapacity(), 50);
  EXPECT_EQ(services.diceRefreshes, 1);
  dm->DeleteDiceMaxCapacity();
  EXPECT_FALSE(prefs.HasKey("DiceMaxCapacity"));
  // The default 35 comes back, not the 50 set above, so the delete has dropped the cached value as
  // well.
  EXPECT_EQ(dm->GetDiceMaxCapacity(), 35);

  dm->SetAutoRollActive(1);
  EXPECT_EQ(dm->GetAutoRollActive(), 1);
  dm->DeleteAutoRollActive();
  EXPECT_FALSE(prefs.HasKey("AutoRollActive"));
  // The cache is invalid after the delete: the store is read again.
  prefs.SetInt("AutoRollActive", 1);
  EXPECT_EQ(dm->GetAutoRollActive(), 1);
  dm->DeleteAutoRollActive();
  EXPECT_EQ(dm->GetAutoRollActive(), 0);
}

TEST_F(KeysTest, MoneyKeepsTheWholeUnsigned64BitRange) {
  const uint64_t most = std::numeric_limits<uint64_t>::max();
  dm->SetTotalMoney(most);
  EXPECT_EQ(prefs.GetString("TotalMoney", ""), "18446744073709551615");
  // Without this the next read would come from the cache and the stored text would not be parsed.
  dm->ClearValueCaches();
  EXPECT_EQ(dm->GetTotalMoney(), most);
}

TEST_F(KeysTest, MoneyThatIsNoAmountReadsTheDefaultWithALog) {
  // Each text breaks a different rule: no digits, a sign, trailing letters, one more than the
  // largest 64-bit value, a leading space. The C library's strtoull would accept "-5", "12abc" and
  // " 7".
  for (const char* text : {"", "-5", "12abc", "18446744073709551616", " 7"}) {
    SCOPED_TRACE(text);
    prefs.SetString("TotalMoney", text);
    // Needed in every round, since a cached 2500 from the round before would pass without the new
    // text being read.
    dm->ClearValueCaches();
    EXPECT_EQ(dm->GetTotalMoney(), 2500u);
  }
  EXPECT_TRUE(LogContains("TotalMoney holds no amount"));
}

TEST_F(KeysTest, HeistBonusIsStoredExactly) {
  // 2^24 + 1 is the first amount a 32-bit float cannot hold.
  const uint64_t amounts[] = {0, 16'777'217, 9'007'199'254'740'993ULL,
                              std::numeric_limits<uint64_t>::max()};
  // The third amount, 2^53 + 1, is the first whole number a double cannot hold, so a detour
  // through double would show as well.
  for (uint64_t amount : amounts) {
    SCOPED_TRACE(amount);
    dm->SetExtraHeistReward(amount);
    EXPECT_EQ(dm->GetExtraHeistReward(), amount);
    EXPECT_EQ(prefs.GetString("ExtraHeistReward", ""), std::to_string(amount));
  }
  dm->DeleteExtraHeistReward();
  EXPECT_EQ(dm->GetExtraHeistReward(), 0u);
}

TEST_F(KeysTest, HeistBonusSavedAsAFloatByOlderBuildsIsStillRead) {
  const struct {
    float stored;
    uint64_t expected;
  } cases[] = {{1500.0f, 1500}, {2500.75f, 2500}, {16777216.0f, 16777216}, {-3.0f, 0}};
  // Fractions are cut off, so 2500.75 gives 2500. A negative bonus gives 0, as converting a
  // negative float of that size to an unsigned type is undefined in C++.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs.SetFloat("ExtraHeistReward", c.stored);
    EXPECT_EQ(dm->GetExtraHeistReward(), c.expected);
  }
  // The next write replaces the float with the exact text.
  dm->SetExtraHeistReward(16'777'217);
  // If the value still went through a float, this would read 16777216.
  EXPECT_EQ(dm->GetExtraHeistReward(), 16'777'217u);
}

TEST_F(KeysTest, FreeDiceTimerStartsAtTheFirstReadAndIsServedFromItsCache) {
  SetNow(engine::DateTime(2026, 5, 1, 9, 15, 30));
  // With no stored start, the read takes the current time, writes it as text and returns it.
  const engine::DateTime start = dm->GetFreeDiceTimer();
  EXPECT_EQ(start, engine::DateTime(2026, 5, 1, 9, 15, 30));
  EXPECT_EQ(prefs.GetString("FreeDiceStartTimerKey", ""), "2026-05-01 09:15:30");
  // Ten minutes later the same start must come back: reading does not restart the timer.
  engine().clock().AdvanceWall(engine::TimeSpan::FromMinutes(10));
  EXPECT_EQ(dm->GetFreeDiceTimer(), start);

  // The setter marks the cache valid: the store is not read again.
  const engine::DateTime next(2026, 5, 1, 10, 15, 30);
  dm->SetFreeDiceTimer(next);
  prefs.SetString("FreeDiceStartTimerKey", "2020-01-01 00:00:00");
  EXPECT_EQ(dm->GetFreeDiceTimer(), next);
}

}  // namespace
}  // namespace keystest

// Reward, event and shop keys with rules of their own.

#include <climits>
#include <set>

#include "game/core/Data/PendingRewardsJsonData.h"
#include "platform/json/Json.h"
#include "tests/game/core/keys/KeysFixture.h"

namespace keystest {
namespace {

// Checks stored values whose reads or writes do more than pass a number through: dates that
// default from the clock, dice drawn on first read, counters that add or restart by day, and
// reward sets kept one per key. The tests set the virtual clock or plant raw text in prefs, call
// the manager, then read back through it or straight from the store. Pending rewards use a head
// key, "PendingRewards", for the next id, and "PendingRewardSet." plus the id for each set. Each
// test begins with an empty store.
TEST_F(KeysTest, EventTimersDefaultToADayBeforeNowAndStayPut) {
  SetNow(engine::DateTime(2026, 7, 1, 0, 30, 0));
  // No event runs on a fresh install: each ended a day before the first look.
  EXPECT_EQ(dm->GetRollMatchTime(), engine::DateTime(2026, 6, 30, 0, 30, 0));
  // A last-seen date defaults to the present moment, not to a day earlier as the timer does.
  EXPECT_EQ(dm->GetBuilderBashLastSeen(), engine::DateTime(2026, 7, 1, 0, 30, 0));
  SetNow(engine::DateTime(2026, 7, 3, 10, 0, 0));
  // The first read fixed the default; if it were worked out afresh, this would now give 2 July.
  EXPECT_EQ(dm->GetRollMatchTime(), engine::DateTime(2026, 6, 30, 0, 30, 0));
  EXPECT_EQ(dm->GetBuilderBashLastSeen(), engine::DateTime(2026, 7, 1, 0, 30, 0));
  // First read now: relative to the new now.
  EXPECT_EQ(dm->GetCashGrabTime(), engine::DateTime(2026, 7, 2, 10, 0, 0));

  dm->SetRollMatchTime(engine::DateTime(2026, 7, 4, 18, 0, 0));
  EXPECT_EQ(dm->GetRollMatchTime(), engine::DateTime(2026, 7, 4, 18, 0, 0));
}

TEST_F(KeysTest, DateThatDoesNotParseStartsAgainFromItsDefault) {
  SetNow(engine::DateTime(2026, 7, 1, 12, 0, 0));
  prefs.SetString("ShopFreeRewardTimer", "yesterday");
  EXPECT_EQ(dm->GetShopFreeRewardTimer(), engine::DateTime(2026, 6, 30, 12, 0, 0));
  // The read also repairs the store, replacing the bad text with the default it returned.
  EXPECT_EQ(prefs.GetString("ShopFreeRewardTimer", ""), "2026-06-30 12:00:00");
  EXPECT_TRUE(LogContains("ShopFreeRewardTimer holds no date"));
}

TEST_F(KeysTest, RollMatchDiceAreDrawnOnceAndAgainAfterTheirDelete) {
  std::set<int> faces;
  for (int i = 0; i < 60; ++i) {
    // The first pass deletes a key that does not exist yet, which must do no harm.
    dm->DeleteRollMatchDice(3);
    const int face = dm->GetRollMatchDice(3);
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    EXPECT_EQ(prefs.GetInt("RollMatchNumber_3", 0), face);
    // A second read must return the stored face, not a new draw.
    EXPECT_EQ(dm->GetRollMatchDice(3), face);
    faces.insert(face);
  }
  // Sixty draws make a missing face very unlikely if the odds are even, so this catches a range
  // that stops short of 1 or 6.
  EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
  dm->SetRollMatchDice(3, 6);
  EXPECT_EQ(dm->GetRollMatchDice(3), 6);
}

// Despite their names, two of these setters add to what is stored: 5 and 5 give 10, 3 and 4 give
// 7.
TEST_F(KeysTest, CountersThatAdd) {
  dm->SetDailyRewardMonthlyPoint(5);
  dm->SetDailyRewardMonthlyPoint(5);
  EXPECT_EQ(dm->GetDailyRewardMonthlyPoint(), 10);
  dm->ResetDailyRewardMonthlyPoint();
  EXPECT_EQ(dm->GetDailyRewardMonthlyPoint(), 0);

  dm->SetAlbumCardsCollectedCount(3);
  dm->SetAlbumCardsCollectedCount(4);
  EXPECT_EQ(prefs.GetInt("AlbumCardsCollectedCount", 0), 7);
  // The completed-sets count is stored as given, not added.
  dm->SetAlbumSetsCompletedCount(2);
  dm->SetAlbumSetsCompletedCount(2);
  EXPECT_EQ(prefs.GetInt("AlbumSetsCompletedCountKey", 0), 2);
}

TEST_F(KeysTest, ShieldToDiceTimeIsOptional) {
  EXPECT_FALSE(dm->GetShieldToDiceTime().has_value());
  const engine::DateTime when(2026, 7, 1, 12, 0, 0);
  dm->SetShieldToDiceTime(when);
  EXPECT_EQ(dm->GetShieldToDiceTime(), when);
  // An empty value is logged and ignored; it does not clear the stored time.
  dm->SetShieldToDiceTime(std::nullopt);
  EXPECT_TRUE(LogContains("Shield to Dice time is null"));
  EXPECT_EQ(dm->GetShieldToDiceTime(), when);
}

// ---- Purchase counters ------------------------------------------------------

TEST_F(KeysTest, TodaysPurchasesCountAcrossTwoDays) {
  SetNow(engine::DateTime(2026, 1, 5, 9, 0, 0));
  dm->IncrementPurchaseTotalCount();
  SetNow(engine::DateTime(2026, 1, 5, 23, 59, 59));
  dm->IncrementPurchaseTotalCount();
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 2);
  SetNow(engine::DateTime(2026, 1, 6, 0, 0, 1));
  // Two seconds later the day has changed, so the read gives 0 before any new purchase resets the
  // count.
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 0);
  dm->IncrementPurchaseTotalCount();
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 1);
  EXPECT_EQ(dm->GetPurchaseTotalCount(), 3);
}

// Each pair shares its day of the month but differs in month or year, so comparing the day number
// alone would wrongly carry the count on to 3.
TEST_F(KeysTest, SameDayOfAnotherMonthIsAnotherDay) {
  const struct {
    engine::DateTime first;
    engine::DateTime second;
  } cases[] = {
      {engine::DateTime(2026, 1, 5, 10, 0, 0), engine::DateTime(2026, 2, 5, 10, 0, 0)},
      {engine::DateTime(2026, 3, 31, 10, 0, 0), engine::DateTime(2026, 5, 31, 10, 0, 0)},
      {engine::DateTime(2025, 6, 5, 10, 0, 0), engine::DateTime(2026, 6, 5, 10, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.second.ToString());
    prefs.DeleteAll();
    SetNow(c.first);
    dm->IncrementPurchaseTotalCount();
    dm->IncrementPurchaseTotalCount();
    SetNow(c.second);
    dm->IncrementPurchaseTotalCount();
    EXPECT_EQ(dm->GetPurchaseTodayCount(), 1);
    // The day is stored as year, month and day in one number: 5 February 2026 gives 20260205.
    EXPECT_EQ(dm->GetPurchaseLastDay(),
              c.second.Year() * 10000 + c.second.Month() * 100 + c.second.Day());
  }
}

TEST_F(KeysTest, DayOfMonthStoredByOlderBuildsCountsAsThatDay) {
  SetNow(engine::DateTime(2026, 1, 5, 10, 0, 0));
  // A bare 5 is read as the fifth of the current month, so the count of 2 still holds; the next
  // purchase replaces it with the full form.
  prefs.SetInt("PurchaseLastDate", 5);
  prefs.SetInt("PurchaseTodayCount", 2);
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 2);
  dm->IncrementPurchaseTotalCount();
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 3);
  EXPECT_EQ(dm->GetPurchaseLastDay(), 20260105);

  prefs.SetInt("PurchaseLastDate", 4);
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 0);
}

TEST_F(KeysTest, PurchaseAmountTotalSaturates) {
  dm->IncrementAveragePurchaseCount(120'000);
  dm->IncrementAveragePurchaseCount(80'000);
  EXPECT_EQ(dm->GetPurchaseAmountTotal(), 200'000);
  EXPECT_EQ(dm->GetPurchaseCountForAverage(), 2);

  prefs.SetInt("PurchaseAmountTotal", INT_MAX - 10);
  // The plain sum would be 4,147,483,637, beyond an int, so the total stops at INT_MAX while the
  // number of purchases keeps rising.
  dm->IncrementAveragePurchaseCount(2'000'000'000);
  EXPECT_EQ(dm->GetPurchaseAmountTotal(), INT_MAX);
  dm->IncrementAveragePurchaseCount(INT_MAX);
  EXPECT_EQ(dm->GetPurchaseAmountTotal(), INT_MAX);
  EXPECT_EQ(dm->GetPurchaseCountForAverage(), 4);
}

TEST_F(KeysTest, OnlineOfferTimeIsKeptAsTicks) {
  const engine::DateTime when(2026, 7, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);
  dm->SetLastTimeGotOnlineOffers(when);
  EXPECT_EQ(dm->GetLastTimeGotOnlineOffers(), std::to_string(when.Ticks()));
}

// Builds a set whose items carry ids from 1 and amounts of 100, 200 and so on, so sets of
// different id or length compare unequal.
game::PendingRewardSet CashSet(int id, int items) {
  game::PendingRewardSet set;
  set.Id = id;
  set.Reason = "Test" + std::to_string(id);
  for (int i = 1; i <= items; ++i) {
    game::PendingRewardItem item;
    item.Id = i;
    item.ItemType = "Money";
    item.CashAmount = 100u * static_cast<unsigned>(i);
    set.Items.push_back(item);
  }
  return set;
}

TEST_F(KeysTest, PendingRewardSetsOfAnOlderSaveMoveToTheirOwnKeys) {
  game::PendingRewardsJsonData old;
  old.NextId = 7;
  // Stored as 5 then 3, yet listed as 3 then 5: the order comes from the ids.
  old.Sets = {CashSet(5, 1), CashSet(3, 2)};
  prefs.SetString("PendingRewards", platform::json::ToText(old));

  // This read performs the move, so the key checks below must follow it.
  const auto read = dm->GetPendingRewards();
  EXPECT_EQ(read.NextId, 7);
  ASSERT_EQ(read.Sets.size(), 2u);
  EXPECT_EQ(read.Sets[0], CashSet(3, 2));
  EXPECT_EQ(read.Sets[1], CashSet(5, 1));
  EXPECT_EQ(prefs.KeysWithPrefix("PendingRewardSet."),
            (std::vector<std::string>{"PendingRewardSet.3", "PendingRewardSet.5"}));
  // Each reason begins with "Test", so its absence shows the head no longer carries the sets.
  EXPECT_EQ(prefs.GetString("PendingRewards").find("Test"), std::string::npos);
  // Ids go on from the saved one and are never reused.
  EXPECT_EQ(dm->TakePendingRewardSetId(), 7);
  EXPECT_EQ(dm->TakePendingRewardSetId(), 8);
  dm->DeletePendingRewardSet(3);
  EXPECT_EQ(dm->GetPendingRewards().Sets, (std::vector{CashSet(5, 1)}));
  EXPECT_EQ(dm->TakePendingRewardSetId(), 9);
}

TEST_F(KeysTest, APayoutWritesOneKeyWhateverTheNumberOfSets) {
  for (int n : {1, 1000}) {
    SCOPED_TRACE(n);
    prefs.DeleteAll();
    for (int i = 0; i < n; ++i) {
      const int id = dm->TakePendingRewardSetId();
      dm->SetPendingRewardSet(CashSet(id, 3));
    }
    ASSERT_TRUE(prefs.Save());
    // Ids start at 1 in an empty store, so the last set made has id n.
    auto set = dm->GetPendingRewardSet(n);
    ASSERT_TRUE(set.has_value());
    set->Items.pop_back();
    dm->SetPendingRewardSet(*set);
    // One pending key for 1 set and for 1000 alike shows that the other sets are not rewritten.
    EXPECT_EQ(prefs.PendingCount(), 1u);
    EXPECT_EQ(dm->GetPendingRewardSet(n)->Items.size(), 2u);
    ASSERT_TRUE(prefs.Save());
    dm->DeletePendingRewardSet(n);
    EXPECT_EQ(prefs.PendingCount(), 1u);
    EXPECT_EQ(dm->GetPendingRewards().Sets.size(), static_cast<std::size_t>(n - 1));
  }
}

TEST_F(KeysTest, PendingRewardTextThatDoesNotParseIsKeptAsideAndDropped) {
  dm->SetPendingRewardSet(CashSet(dm->TakePendingRewardSetId(), 1));
  dm->SetPendingRewardSet(CashSet(dm->TakePendingRewardSetId(), 1));
  prefs.SetString("PendingRewardSet.2", "{not json");
  // Valid text under the wrong key is rejected too: the key says 9, the set inside says 4.
  prefs.SetString("PendingRewardSet.9", platform::json::ToText(CashSet(4, 1)));  // id differs
  EXPECT_EQ(dm->GetPendingRewards().Sets, (std::vector{CashSet(1, 1)}));
  EXPECT_EQ(prefs.GetString("PendingRewards.corrupt.2"), "{not json");
  EXPECT_TRUE(prefs.HasKey("PendingRewards.corrupt.9"));
  EXPECT_EQ(prefs.KeysWithPrefix("PendingRewardSet."),
            (std::vector<std::string>{"PendingRewardSet.1"}));
  EXPECT_TRUE(LogContains("The pending reward set 2 does not parse"));

  // A broken head: new ids go past every set still saved.
  prefs.SetString("PendingRewardSet.12", platform::json::ToText(CashSet(12, 1)));
  prefs.SetString("PendingRewards", "{");
  // Sets 1 and 12 remain, so the next id is 13.
  EXPECT_EQ(dm->TakePendingRewardSetId(), 13);
  EXPECT_EQ(prefs.GetString("PendingRewards.corrupt"), "{");
  EXPECT_EQ(dm->GetPendingRewards().Sets.size(), 2u);
}

TEST_F(KeysTest, SetIdsUpToTheLargestAreListedAndTheLastOneStartsTheIdsOver) {
  // Ten-digit ids, from a head saved near the top.
  prefs.SetString("PendingRewards", R"({"NextId":2147483646,"Sets":[]})");
  const int high = dm->TakePendingRewardSetId();
  EXPECT_EQ(high, 2147483646);
  dm->SetPendingRewardSet(CashSet(high, 1));
  EXPECT_EQ(dm->GetPendingRewards().Sets, (std::vector{CashSet(high, 1)}));
  // At the top the lowest free id comes next.
  dm->SetPendingRewardSet(CashSet(1, 1));
  // Ids 1 and 2147483646 are in use, which leaves 2 as the lowest free one.
  EXPECT_EQ(dm->TakePendingRewardSetId(), 2);
  EXPECT_TRUE(LogContains("the next set id is at its limit"));
  // Id 2 was handed out but never saved as a set, and still it is not given twice.
  EXPECT_EQ(dm->TakePendingRewardSetId(), 3);
  EXPECT_EQ(dm->GetPendingRewards().Sets.size(), 2u);
  // A broken head beside a set at the largest id starts over too.
  dm->SetPendingRewardSet(CashSet(2147483647, 1));
  prefs.SetString("PendingRewards", "{");
  // The largest id has no successor in an int. With the head lost, only saved sets count as taken,
  // so 2 is free again.
  EXPECT_EQ(dm->TakePendingRewardSetId(), 2);
}

}  // namespace
}  // namespace keystest

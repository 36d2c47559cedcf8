// Reward, event and shop keys with rules of their own.

#include <climits>
#include <set>

#include "tests/game/core/keys/KeysFixture.h"

namespace keystest {
namespace {

TEST_F(KeysTest, EventTimersDefaultToADayBeforeNowAndStayPut) {
  SetNow(engine::DateTime(2026, 7, 1, 0, 30, 0));
  // No event runs on a fresh install: each ended a day before the first look.
  EXPECT_EQ(dm->GetRollMatchTime(), engine::DateTime(2026, 6, 30, 0, 30, 0));
  EXPECT_EQ(dm->GetBuilderBashLastSeen(), engine::DateTime(2026, 7, 1, 0, 30, 0));
  SetNow(engine::DateTime(2026, 7, 3, 10, 0, 0));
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
  EXPECT_EQ(prefs.GetString("ShopFreeRewardTimer", ""), "2026-06-30 12:00:00");
  EXPECT_TRUE(LogContains("ShopFreeRewardTimer holds no date"));
}

TEST_F(KeysTest, RollMatchDiceAreDrawnOnceAndAgainAfterTheirDelete) {
  std::set<int> faces;
  for (int i = 0; i < 60; ++i) {
    dm->DeleteRollMatchDice(3);
    const int face = dm->GetRollMatchDice(3);
    ASSERT_GE(face, 1);
    ASSERT_LE(face, 6);
    EXPECT_EQ(prefs.GetInt("RollMatchNumber_3", 0), face);
    EXPECT_EQ(dm->GetRollMatchDice(3), face);
    faces.insert(face);
  }
  EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
  dm->SetRollMatchDice(3, 6);
  EXPECT_EQ(dm->GetRollMatchDice(3), 6);
}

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
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 0);
  dm->IncrementPurchaseTotalCount();
  EXPECT_EQ(dm->GetPurchaseTodayCount(), 1);
  EXPECT_EQ(dm->GetPurchaseTotalCount(), 3);
}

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
    EXPECT_EQ(dm->GetPurchaseLastDay(),
              c.second.Year() * 10000 + c.second.Month() * 100 + c.second.Day());
  }
}

TEST_F(KeysTest, DayOfMonthStoredByOlderBuildsCountsAsThatDay) {
  SetNow(engine::DateTime(2026, 1, 5, 10, 0, 0));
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

}  // namespace
}  // namespace keystest

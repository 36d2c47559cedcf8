// The daily reward's date rules, a day's contents and the monthly bar.

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "game/core/config/DailyRewardDataSO.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"

namespace dailyrewardtest {
namespace {

using game::DailyRewardScript;

// The hour defaults to noon, so rows that leave it out differ by date alone; the rows that pass
// one probe the edges of a day.
engine::DateTime Local(int year, int month, int day, int hour = 12) {
  return engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Local);
}

TEST(DailyRewardRules, TheDateTableDecidesReadinessAndTheStreak) {
  struct Row {
    const char* name;
    engine::DateTime last, now;
    bool ready, continues;
  };
  // The calendar date decides, not the hours that passed: 23:00 to 0:00 is one hour and both ready
  // and continuing, while 1:00 to 23:00 on one date is 22 hours and neither. The rows that cross a
  // month or a year catch a comparison of bare day numbers: 5 January and 5 February share the
  // number 5, yet the reward is ready and the streak is broken.
  const Row rows[] = {
      {"5 to 6 March continues", Local(2026, 3, 5, 23), Local(2026, 3, 6, 0), true, true},
      {"5 to 7 March resets", Local(2026, 3, 5), Local(2026, 3, 7), true, false},
      {"31 January to 1 February continues", Local(2026, 1, 31), Local(2026, 2, 1, 8), true, true},
      {"31 December to 1 January continues", Local(2025, 12, 31), Local(2026, 1, 1), true, true},
      {"5 January to 5 February resets", Local(2026, 1, 5), Local(2026, 2, 5), true, false},
      {"the same day is not ready", Local(2026, 3, 5, 1), Local(2026, 3, 5, 23), false, false},
      {"a clock turned back is not ready", Local(2026, 3, 5), Local(2026, 3, 4), false, false},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(DailyRewardScript::IsReady(row.last, row.now), row.ready) << row.name;
    EXPECT_EQ(DailyRewardScript::ContinuesStreak(row.last, row.now), row.continues) << row.name;
  }
  // A first install reads its claim time as one day before now.
  const engine::DateTime now = Local(2026, 3, 5, 0);
  // With now at midnight the claim time is 4 March 0:00, one date earlier, which is enough to be
  // ready.
  EXPECT_TRUE(DailyRewardScript::IsReady(now.AddDays(-1), now));
}

TEST(DailyRewardRules, TheLevelUpsExtraCashJoinsOnlyADayThatPaysCash) {
  using Data = game::config::DailyRewardDataSO;
  Data::DaysData cashDay;
  game::config::Reward cash;
  cash.value = game::config::CashReward{5000, game::config::StoreCashPackage::First, 0};
  game::config::Reward dice;
  dice.value = game::config::DiceReward{10};
  game::config::Reward pack;
  pack.value = game::config::AlbumReward{game::config::AlbumType::Pro};
  cashDay.rewards = {cash, dice, cash};
  const auto withCash = DailyRewardScript::ContentsOf(cashDay, 700);
  // Both cash rewards are summed, but the extra 700 joins once for the day and not once per
  // reward: 5000 + 5000 + 700 = 10700.
  EXPECT_EQ(withCash.cash, 10700u);
  EXPECT_EQ(withCash.dice, 10);
  EXPECT_FALSE(withCash.album);

  Data::DaysData diceDay;
  diceDay.rewards = {dice, pack, dice};
  const auto noCash = DailyRewardScript::ContentsOf(diceDay, 700);
  EXPECT_EQ(noCash.cash, 0u) << "no money icon and no extra cash";
  EXPECT_EQ(noCash.dice, 20);
  // This has to be an ASSERT, since the next line dereferences the optional.
  ASSERT_TRUE(noCash.album);
  EXPECT_EQ(*noCash.album, game::config::AlbumType::Pro);
}

TEST(DailyRewardRules, TheMonthlyBarSpansSeventyPercentThenFills) {
  EXPECT_FLOAT_EQ(DailyRewardScript::BarFill(0, 30), 0);
  EXPECT_FLOAT_EQ(DailyRewardScript::BarFill(15, 30), 0.35f);
  // Below the target the fill is points / target * 0.7, so 29 of 30 gives about 0.677; the last
  // point then jumps the bar straight to 1.
  EXPECT_FLOAT_EQ(DailyRewardScript::BarFill(29, 30), 29.0f / 30.0f * 0.7f);
  EXPECT_FLOAT_EQ(DailyRewardScript::BarFill(30, 30), 1);
}

}  // namespace
}  // namespace dailyrewardtest

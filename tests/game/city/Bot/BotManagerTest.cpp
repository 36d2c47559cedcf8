// The bots' plan (cash bands and windows, zones, shares), the raids that
// take effect at a start or on their timer, the history's limit and the
// notifications of the raids to come.

#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Text.h"
#include "game/city/Reports/ReportCard.h"
#include "tests/game/city/Bot/BotWorld.h"

namespace bottest {
namespace {

using game::AttackReport;
using game::AttackType;
using game::BotManager;

TEST(BotPlanRules, CashBandAndWindow) {
  game::config::BotDataSO table;
  table.moneyRangeDatas = {{0, 1000}, {5000, 5000}};
  struct Case {
    uint64_t money;
    int band;
    uint64_t min, max;
  };
  for (const Case& c : {Case{4500, 0, 4000, 5000}, Case{0, 0, 0, 1000}, Case{999, 0, 0, 1000},
                        Case{5000, 1, 5000, 10000}, Case{5001, 1, 5000, 10000},
                        Case{12345678, 1, 12345000, 12350000}}) {
    SCOPED_TRACE(c.money);
    const int band = BotManager::GetMoneyRangeIndex(table, c.money);
    EXPECT_EQ(band, c.band);
    const BotManager::CashWindow window = BotManager::GetCashWindow(table, band, c.money);
    EXPECT_EQ(window.min, c.min);
    EXPECT_EQ(window.max, c.max);
  }
  // Below every band nothing is planned until the first band's start.
  table.moneyRangeDatas = {{5000, 2500}};
  EXPECT_EQ(BotManager::GetMoneyRangeIndex(table, 4999), -1);
  EXPECT_EQ(BotManager::GetCashWindow(table, -1, 4999).max, 5000u);
  // A fortune on a step of 1 is found at once, not by adding steps, and the
  // window saturates rather than wraps at the top.
  table.moneyRangeDatas = {{0, 1}};
  const uint64_t huge = std::numeric_limits<uint64_t>::max() - 1;
  EXPECT_EQ(BotManager::GetCashWindow(table, 0, huge).min, huge);
  EXPECT_EQ(BotManager::GetCashWindow(table, 0, huge).max, huge + 1);
  EXPECT_EQ(BotManager::GetCashWindow(table, 0, huge + 1).max,
            std::numeric_limits<uint64_t>::max());
}

TEST(BotPlanRules, HeistShareAndOrder) {
  EXPECT_EQ(BotManager::HeistAmount(0.1f, 123456), 12000u);
  EXPECT_EQ(BotManager::HeistAmount(0.0f, 123456), 0u);
  const auto order = BotManager::GenerateRandomAttackOrder(2, 3, 1, 77);
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(std::count(order.begin(), order.end(), AttackType::Heist), 2);
  EXPECT_EQ(std::count(order.begin(), order.end(), AttackType::Shutdown), 3);
  EXPECT_EQ(std::count(order.begin(), order.end(), AttackType::Rent), 1);
}

TEST(ReportTimeText, LargestWholeUnitAndNeverNegative) {
  using engine::TimeSpan;
  struct Case {
    TimeSpan elapsed;
    const char* text;
  };
  for (const Case& c :
       {Case{TimeSpan::FromHours(25), "1 روز پیش"}, Case{TimeSpan::FromMinutes(59), "59 دقیقه پیش"},
        Case{TimeSpan::FromSeconds(30), "30 ثانیه پیش"},
        Case{TimeSpan::FromMinutes(61), "1 ساعت پیش"},
        Case{TimeSpan::FromHours(-2), "0 ثانیه پیش"}}) {
    EXPECT_EQ(game::ReportCard::TimePassedText(c.elapsed), c.text);
  }
}

class BotManagerTest : public BotWorld {};

TEST_F(BotManagerTest, ZonesChainTheirDatesAndTheCashWindowReplans) {
  StartBots(4500);
  game::config::BotDataSO table = Table({Zone(2, 0, 0, 2, 4), Zone(0, 0, 3, 2, 4)});
  data().botData = &table;
  const engine::DateTime now = Now();
  bots().GenerateAttacks(kCity, 4500);
  const auto plan = bots().futureAttacks;
  ASSERT_EQ(plan->size(), 5u);
  EXPECT_EQ((*plan)[0].attackType, AttackType::Heist);
  EXPECT_EQ((*plan)[1].attackType, AttackType::Heist);
  // A tenth of 4500 is rounded down to the tens.
  EXPECT_EQ((*plan)[0].outcome.at("LostAmount"), 450u);
  for (std::size_t i = 1; i < plan->size(); ++i) EXPECT_LE((*plan)[i - 1].date, (*plan)[i].date);
  const double first = ((*plan)[0].date - now).TotalHours();
  const double last = ((*plan)[4].date - now).TotalHours();
  EXPECT_GE(first, 2.0);
  EXPECT_LE(first, 4.0);
  EXPECT_GE(last, 10.0);
  EXPECT_LE(last, 20.0);
  EXPECT_EQ(bots().minMoneyChange, 4000u);
  EXPECT_EQ(bots().maxMoneyChange, 5000u);
  EXPECT_EQ(data().FutureAttacks, plan);

  bots().MoneyChanged(5000);  // still in the window: the plan stands
  EXPECT_EQ(bots().futureAttacks, plan);
  bots().MoneyChanged(5001);
  EXPECT_NE(bots().futureAttacks, plan);
  EXPECT_EQ(bots().minMoneyChange, 5000u);
  EXPECT_EQ(bots().maxMoneyChange, 10000u);
}

TEST_F(BotManagerTest, DueShutdownsBreakTheShieldThenDamageAndCostXp) {
  StartBots(100000, [](platform::PlayerPrefs& p) {
    p.SetInt("CurrentShield", 1);
    p.SetInt("XP", 10);
  });
  data().SetBuildingLevel(CityKey(), Landmark(0), 3);
  data().SetBuildingLevel(CityKey(), Landmark(1), 3);
  const engine::DateTime past = Now().AddHours(-1);
  *bots().futureAttacks = {Raid(AttackType::Shutdown, past.AddMinutes(-3), 0, 2),
                           Raid(AttackType::Shutdown, past.AddMinutes(-2), 0, 3),
                           Raid(AttackType::Shutdown, past.AddMinutes(-1), 0, 4),
                           Raid(AttackType::Rent, Now().AddHours(2), 700, 5)};
  const auto historyBefore = bots().attackReports->size();
  bots().StartBot();

  EXPECT_EQ(data().GetCurrentShield(), 0);
  // Two hits on landmarks of level 3: each costs one XP, whichever is hit.
  EXPECT_EQ(data().GetXP(), 8);
  const auto& history = *bots().attackReports;
  ASSERT_EQ(history.size(), historyBefore + 3);
  EXPECT_EQ(history[historyBefore].outcome.at("Blocked"), 1u);
  EXPECT_EQ(history[historyBefore + 1].outcome.at("Blocked"), 0u);
  EXPECT_EQ(history[historyBefore + 2].outcome.at("Blocked"), 0u);
  int damaged = 0;
  for (int i : {0, 1}) damaged += data().GetBuildingDamaged(CityKey(), Landmark(i));
  EXPECT_GE(damaged, 1);
  // The applied raids left the plan and were committed with their effects.
  auto saved = SavedPrefs();
  EXPECT_EQ(saved->GetInt("CurrentShield", -1), 0);
  EXPECT_EQ(saved->GetInt("XP", -1), 8);

  // The report panel comes up with the three new cards, which are then seen.
  ASSERT_TRUE(RunUntil([&] { return reports().IsShown(); }, 20));
  EXPECT_EQ(reports().reportCards.size(), 3u);
  EXPECT_TRUE(std::all_of(history.begin(), history.end(), [](auto& r) { return r.seen; }));
}

TEST_F(BotManagerTest, ALevelOneDamagedLandmarkFallsToZeroAndIsNotHitAgain) {
  StartBots(100000, [](platform::PlayerPrefs& p) { p.SetInt("XP", 10); });
  data().SetBuildingLevel(CityKey(), Landmark(0), 1);
  data().SetBuildingDamaged(CityKey(), Landmark(0));
  const engine::DateTime past = Now().AddHours(-1);
  *bots().futureAttacks = {Raid(AttackType::Shutdown, past), Raid(AttackType::Shutdown, past)};
  const auto historyBefore = bots().attackReports->size();
  bots().StartBot();
  EXPECT_EQ(data().GetBuildingLevel(CityKey(), Landmark(0)), 0);
  EXPECT_EQ(data().GetXP(), 10);
  // The second shutdown found nothing to hit and left no report.
  EXPECT_EQ(bots().attackReports->size(), historyBefore + 1);
}

TEST_F(BotManagerTest, ReportsSayWhatTheWalletGaveAndKeepTheNewestThirty) {
  StartBots(3000);
  std::vector<AttackReport> old;
  for (int i = 0; i < 30; ++i)
    old.push_back(Raid(AttackType::Rent, Now().AddDays(-2).AddMinutes(i), 10, i % 5));
  *bots().attackReports = old;
  *bots().futureAttacks = {Raid(AttackType::Heist, Now().AddMinutes(-5), 5000, 7)};
  bots().StartBot();
  EXPECT_EQ(data().GetTotalMoney(), 0u);
  const auto& history = *bots().attackReports;
  ASSERT_EQ(history.size(), 30u);
  EXPECT_EQ(history.front().date, old[1].date);
  EXPECT_EQ(history.back().rivalIndex, 7);
  EXPECT_EQ(history.back().outcome.at("LostAmount"), 3000u);
}

TEST_F(BotManagerTest, TheTimedRaidAppliesOnceAndStopsWhenTheCityHasNoBots) {
  StartBots(100000);
  const uint64_t before = data().GetTotalMoney();
  *bots().futureAttacks = {Raid(AttackType::Rent, Now().AddSeconds(2), 700, 9)};
  bots().SetUpNextOnlineAttack(kCity);
  const auto historyBefore = bots().attackReports->size();
  RunFor(3);
  EXPECT_EQ(data().GetTotalMoney(), before - 700);
  ASSERT_EQ(bots().attackReports->size(), historyBefore + 1);
  EXPECT_EQ(bots().attackReports->back().rivalIndex, 9);
  EXPECT_EQ(SavedPrefs()->GetString("TotalMoney", ""), std::to_string(before - 700));
  // It left the plan: the new plan starts hours away.
  for (const AttackReport& r : *bots().futureAttacks) EXPECT_GT(r.date, Now().AddMinutes(30));

  // A raid timed for this city never lands after a move to a city without bots.
  *bots().futureAttacks = {Raid(AttackType::Rent, Now().AddSeconds(2), 700, 9)};
  bots().SetUpNextOnlineAttack(kCity);
  data().SetCityLevel(0);
  bots().UpdateBot();
  EXPECT_FALSE(bots().botIsActive);
  RunFor(3);
  EXPECT_EQ(data().GetTotalMoney(), before - 700);
}

TEST_F(BotManagerTest, NotificationsOfTheRaidsToCome) {
  StartBots(100000, [](platform::PlayerPrefs& p) {
    p.SetInt("MaxShield", 5);
    p.SetInt("CurrentShield", 3);
  });
  data().SetBuildingLevel(CityKey(), Landmark(0), 2);
  std::vector<AttackReport> plan;
  for (int i = 0; i < 5; ++i) plan.push_back(Raid(AttackType::Shutdown, Now().AddHours(i + 1)));
  for (int i = 0; i < 6; ++i) plan.push_back(Raid(AttackType::Rent, Now().AddHours(i + 10), 800));
  plan.push_back(Raid(AttackType::Heist, Now().AddHours(20), 0));
  *bots().futureAttacks = plan;
  notifications.scheduled.clear();
  bots().SetShieldNotifications();
  bots().SetBiggestHeistNotification();
  bots().SetCollectedNotification();
  using game::NotificationType;
  // The third shutdown breaks the last shield; only the fourth is left to announce.
  EXPECT_EQ(notifications.Dates(NotificationType::ShieldsBroken),
            std::vector<engine::DateTime>{plan[2].date});
  EXPECT_EQ(notifications.Dates(NotificationType::CityAttack),
            std::vector<engine::DateTime>{plan[3].date});
  EXPECT_EQ(notifications.Dates(NotificationType::RentReceived),
            (std::vector<engine::DateTime>{plan[5].date, plan[9].date}));
  // A heist that takes nothing announces nothing.
  EXPECT_TRUE(notifications.Dates(NotificationType::BankTheft).empty());

  (*bots().futureAttacks)[11].outcome["LostAmount"] = 5000;
  bots().SetBiggestHeistNotification();
  ASSERT_EQ(notifications.Dates(NotificationType::BankTheft).size(), 1u);
  EXPECT_NE(notifications.scheduled.back().text.find(
                game::CurrencyManager::GetDigitWithSpecialChar(uint64_t(5000), ",")),
            std::string::npos);

  // More shields than planned shutdowns: nothing to announce.
  data().SetCurrentShield(5);
  bots().futureAttacks->resize(4);
  bots().SetShieldNotifications();
  EXPECT_TRUE(notifications.Dates(NotificationType::ShieldsBroken).empty());
  EXPECT_TRUE(notifications.Dates(NotificationType::CityAttack).empty());
}

}  // namespace
}  // namespace bottest

// Free dice: the hourly credit up to the capacity, the countdown text, the
// full-dice notification, clock changes and the countdown at capacity.

#include <string>

#include "game/board/Board/DiceManager.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using engine::DateTime;

// The engine's clock starts at 2026-01-01 12:00 local.
const DateTime kNow(2026, 1, 1, 12, 0, 0);

WorldOptions FreeDice(int dice, const DateTime& start, int capacity = 35, int perHour = 5) {
  WorldOptions o;
  o.savedState = [=](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", dice);
    p.SetInt("DiceMaxCapacity", capacity);
    p.SetInt("FreeDicePerHour", perHour);
    p.SetString("FreeDiceStartTimerKey", start.ToString());
  };
  return o;
}

std::string Countdown(BoardWorld& w) {
  return w.parts().bottomGameplayMenu->FreeDiceTimer;
}
int CountdownMinutes(BoardWorld& w) {
  // Logical order "<n> تاس  SS:MM".
  const std::string text = Countdown(w);
  return std::stoi(text.substr(text.size() - 2));
}

TEST_F(BoardTest, FreeDiceAreCreditedPerWholeHourUpToTheCapacity) {
  struct Case {
    int dice;
    DateTime start;
    int diceAfter;
    DateTime startAfter;
    std::string countdown;
  };
  const Case cases[] = {
      // 3 h 20 min: 15 dice earned, 5 fit; the part-hour is kept, so a frame
      // after the start 39 min 59 s are left (seconds first, then minutes).
      {30, kNow.AddMinutes(-200), 35, kNow.AddMinutes(-20), "5 تاس  59:39"},
      // 2 h 30 min: 10 dice; 30 minutes to the next.
      {10, kNow.AddMinutes(-150), 20, kNow.AddMinutes(-30), "5 تاس  59:29"},
      // Less than an hour: nothing yet; 59 min 45 s to go.
      {10, kNow.AddSeconds(-15), 10, kNow.AddSeconds(-15), "5 تاس  44:59"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countdown);
    auto& w = Start(FreeDice(c.dice, c.start));
    EXPECT_EQ(w.data().GetTotalDice(), c.diceAfter);
    EXPECT_EQ(w.data().GetFreeDiceTimer(), c.startAfter);
    EXPECT_EQ(Countdown(w), c.countdown);
  }
  // Above the capacity nothing is credited and nothing is taken away.
  auto& w = Start(FreeDice(40, kNow.AddHours(-5)));
  EXPECT_EQ(w.data().GetTotalDice(), 40);
  EXPECT_FALSE(w.parts().bottomGameplayMenu->FreeDiceTimerVisible);
  EXPECT_EQ(w.analytics().Count("Free Dice"), 0);
}

TEST_F(BoardTest, TheCountdownCreditsTheNextHourAndSchedulesTheFullDiceNotification) {
  auto& w = Start(FreeDice(10, kNow));
  w.engine().SetTargetFrameRate(1);
  ASSERT_TRUE(w.dice().scheduledFullDiceNotification);
  // 25 dice missing at 5 an hour: full 5 hours after the hour's start.
  EXPECT_EQ(*w.dice().scheduledFullDiceNotification, kNow.AddHours(5));
  EXPECT_EQ(w.dice().HowManySecondsUntilFullDice(), 5 * 3600);

  // One frame a second, each cut to a third of a second of game time: the
  // countdown's ticks come late and still credit the hour.
  w.engine().RunFor(3600 + 4);
  EXPECT_EQ(w.data().GetTotalDice(), 15);
  EXPECT_EQ(w.data().GetFreeDiceTimer(), kNow.AddHours(1));
  EXPECT_EQ(*w.dice().scheduledFullDiceNotification, kNow.AddHours(5));
  EXPECT_TRUE(w.dice().FreeDiceTimer.IsRunning());
}

TEST_F(BoardTest, FreeDiceFollowTheClockForwardAndNeverShowMoreThanAnHourWhenItGoesBack) {
  auto& w = Start(FreeDice(10, kNow));
  w.engine().RunFor(10.5);
  EXPECT_EQ(Countdown(w), "5 تاس  49:59");  // the tick just after 10 s

  // The player turns the clock 2 hours forward: the next dice change credits them.
  w.engine().clock().AdvanceWall(engine::TimeSpan::FromHours(2));
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetTotalDice(), 10 - 1 + 10);
  EXPECT_EQ(w.data().GetFreeDiceTimer(), kNow.AddHours(2));

  // ... and 3 hours back: the hour's start now lies ahead; the hour starts now.
  w.engine().clock().AdvanceWall(engine::TimeSpan::FromHours(-3));
  w.engine().RunFor(2);
  EXPECT_LE(CountdownMinutes(w), 59);
  EXPECT_LE(w.data().GetFreeDiceTimer(), w.engine().clock().Now());
  EXPECT_EQ(w.data().GetTotalDice(), 19);
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetTotalDice(), 18);
  EXPECT_LE(CountdownMinutes(w), 59);
}

TEST_F(BoardTest, AtTheCapacityTheCountdownStopsAndSendsNothing) {
  // Filled by the credit at start-up: the countdown ends with the dice flight.
  auto& w = Start(FreeDice(30, kNow.AddHours(-3)));
  w.engine().SetTargetFrameRate(1);
  w.engine().RunFor(1);
  EXPECT_EQ(w.data().GetTotalDice(), 35);
  EXPECT_FALSE(w.dice().FreeDiceTimer.IsRunning());
  EXPECT_FALSE(w.parts().bottomGameplayMenu->FreeDiceTimerVisible);
  EXPECT_FALSE(w.dice().scheduledFullDiceNotification);
  const int events = w.analytics().Count("Free Dice");
  w.engine().RunFor(2 * 3600 + 5);
  EXPECT_EQ(w.analytics().Count("Free Dice"), events);
  EXPECT_EQ(w.data().GetTotalDice(), 35);

  // The first roll below the capacity starts the hour from that moment: the
  // hours spent full earn nothing.
  const DateTime rolledAt = w.engine().clock().Now();
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetTotalDice(), 34);
  EXPECT_TRUE(w.dice().FreeDiceTimer.IsRunning());
  EXPECT_GE(w.data().GetFreeDiceTimer(), rolledAt.AddSeconds(-1));
}

}  // namespace
}  // namespace boardtest

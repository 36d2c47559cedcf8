// The event calendar: its windows (start included, end excluded, across
// midnight), the calendar-day reset, the once-per-window rule, the clock set
// back, the city gate and a broken configuration; the checks run on a
// calendar of the test's own over the real high roller, rent frenzy and
// board rush.

#include "game/events/CalendarEvent/EventCalendarController.h"

#include <gtest/gtest.h>

#include "game/core/Data/EventCalendarJsonData.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using engine::DateTime;
using game::config::EventCalendarDataSO;
using game::config::PowerUpType;
using game::config::TimeOfDay;

// Checks the calendar at chosen moments of January 2026, written in local time. Calendar builds a
// controller with a fresh document, and CheckAt then moves the clock and runs one activation
// check. The document carries the state from check to check: the day counter, the next reset and
// the last check that counted. An event starts when its window is open and that last check lies
// before the window's start or on an earlier calendar day. The tests read the result from the
// document and from the running flags of the real events.
DateTime At(int day, int hour, int minute, int second = 0) {
  return DateTime(2026, 1, day, hour, minute, second, 0, engine::DateTimeKind::Local);
}

EventCalendarDataSO::EventSchedule Event(PowerUpType type, int h1, int m1, int h2, int m2) {
  return {type, {TimeOfDay(h1, m1), TimeOfDay(h2, m2)}};
}

// A window with its end before its start runs over midnight: 22:00-02:00 holds both 23:30 and
// 01:15 of the same date, as the time of day alone decides. Equal start and end make an empty
// window, not a whole day.
TEST(EventCalendarWindow, StartIsInsideEndIsNotAcrossMidnightToo) {
  struct Case {
    int h1, m1, h2, m2;
    DateTime at;
    bool inside;
  } cases[] = {
      {22, 0, 2, 0, At(5, 23, 30), true},      {22, 0, 2, 0, At(5, 1, 15), true},
      {22, 0, 2, 0, At(5, 2, 0), false},       {22, 0, 2, 0, At(5, 21, 59, 59), false},
      {22, 0, 2, 0, At(5, 22, 0), true},       {10, 0, 12, 0, At(5, 10, 0), true},
      {10, 0, 12, 0, At(5, 11, 59, 59), true}, {10, 0, 12, 0, At(5, 12, 0), false},
      {10, 0, 12, 0, At(5, 9, 59, 59), false}, {10, 0, 10, 0, At(5, 10, 0), false},
  };
  for (const Case& c : cases) {
    EventCalendarDataSO::DayInterval window{TimeOfDay(c.h1, c.m1), TimeOfDay(c.h2, c.m2)};
    EXPECT_EQ(game::EventCalendarController::CheckIfDateIsInsideDayInterval(window, c.at), c.inside)
        << c.h1 << ":" << c.m1 << "-" << c.h2 << ":" << c.m2 << " at " << c.at.ToString();
  }
}

class EventCalendarTest : public GameWorld {
 protected:
  // The game starts first, on its own calendar; the test's calendar is filled in afterwards and
  // put in its place by Calendar. City level 1 equals ActivateCityIndex, so the gate is open
  // unless a test lowers the level.
  void SetUp() override {
    GameWorld::SetUp();
    StartGame();
    RunFor(0.5);
    calendar_.ActivateCityIndex = 1;
    calendar_.DayLoopCount = 2;
    calendar_.resetTime = TimeOfDay(4, 0);
    // The None entry is open nearly all day and stands before the rent frenzy, so a check has to
    // get past it to reach the later event.
    calendar_.days = {
        {"first",
         {Event(PowerUpType::HighRoller, 10, 0, 12, 0), Event(PowerUpType::None, 0, 0, 23, 59),
          Event(PowerUpType::RentFrenzy, 3, 0, 5, 0)}},
        {"second", {Event(PowerUpType::BoardRush, 3, 0, 5, 0)}},
    };
    // The duration differs for each type, so a finish time tells which entry was used: position 5
    // gives 10 + 5 = 15 minutes.
    for (int type = 0; type < 8; ++type)
      calendar_.powerUpDurations.push_back({PowerUpType(type), 10 + type});
    data().SetCityLevel(1);
  }

  // A calendar on the test's configuration, its document created at `now`.
  game::EventCalendarController& Calendar(const DateTime& now) {
    // The clock comes first because the new document takes its reset time and last check from it.
    engine().clock().SetUtcNow(now);
    data().EventCalendarDataSO = &calendar_;
    // Without a document EnsureModel creates one, so nothing from the game's own calendar remains.
    data().EventCalendarJson = nullptr;
    auto* c = hub()->gameObject().AddComponent<game::EventCalendarController>();
    // Wired to the game's own power-up events, as the events' build wires the built calendar.
    c->powerUpEvents =
        dynamic_cast<game::EventCalendarController&>(*hub()->eventCalendarController).powerUpEvents;
    EXPECT_TRUE(c->EnsureModel());
    return *c;
  }
  void CheckAt(game::EventCalendarController& c, const DateTime& now) {
    // The clock and the argument must agree: the check judges the windows by the argument, while
    // the event it starts takes its finish from the clock.
    engine().clock().SetUtcNow(now);
    c.RunActivationCheck(now);
  }
  game::EventCalendarJsonData& Doc() { return *data().EventCalendarJson; }
  bool HighRoller() { return hub()->highRollerController->isRunning; }
  bool RentFrenzy() { return hub()->rentFrenzyController->isRunning; }
  bool Rush() {
    return dynamic_cast<game::BoardRushController*>(hub()->boardRushController)->isRunning;
  }

  EventCalendarDataSO calendar_;
};

TEST_F(EventCalendarTest, TheFirstCheckStartsTheWindowsEventOnceAndALaterWindowStartsItAgain) {
  auto& c = Calendar(At(5, 10, 30));
  // Created at 10:30 on the 5th, the document gets the next 04:00 as its reset and a last check
  // exactly one day back, which lies before today's window.
  EXPECT_EQ(Doc().PowerupsResetTime, At(6, 4, 0));
  EXPECT_EQ(Doc().PowerupsLastActivationTime, At(4, 10, 30));
  CheckAt(c, At(5, 10, 30));
  ASSERT_TRUE(HighRoller()) << "the document is new: the check counts as the day's first";
  const DateTime finish = data().GetHighRollerTime();
  EXPECT_EQ(finish, At(5, 10, 45)) << "15 minutes, the duration at position 5";
  EXPECT_EQ(Doc().PowerupsLastActivationTime, At(5, 10, 30));

  // The last check, 10:30, now lies after the window's start at 10:00, so this window has been
  // served.
  CheckAt(c, At(5, 11, 0));
  EXPECT_EQ(data().GetHighRollerTime(), finish) << "the same window starts nothing again";
  EXPECT_EQ(Doc().PowerupsDayCounter, 0);
}

TEST_F(EventCalendarTest, ACheckBeforeTheWindowLeavesTheWindowsStartToTheNext) {
  auto& c = Calendar(At(5, 8, 0));
  CheckAt(c, At(5, 9, 0));
  EXPECT_FALSE(HighRoller());
  // The check at 09:00 lies before the start at 10:00 and so does not use up the window.
  CheckAt(c, At(5, 10, 30));
  EXPECT_TRUE(HighRoller());
}

TEST_F(EventCalendarTest, TheResetTimeSplitsCalendarDaysAndANewDayCountsAsMissed) {
  // Created at 03:50 on the 5th: the current calendar day began at 04:00 on the 4th.
  auto& c = Calendar(At(5, 3, 50));
  // One minute before the reset it is still day 0, although the date has already changed.
  CheckAt(c, At(5, 3, 59));
  EXPECT_TRUE(RentFrenzy()) << "the first day's 03:00-05:00 event";
  EXPECT_FALSE(Rush());
  EXPECT_EQ(Doc().PowerupsDayCounter, 0);

  CheckAt(c, At(5, 4, 1));
  // Passing 04:00 moves the calendar to its second day, whose own 03:00-05:00 window is still
  // open.
  EXPECT_EQ(Doc().PowerupsDayCounter, 1);
  EXPECT_EQ(Doc().PowerupsResetTime, At(6, 4, 0));
  EXPECT_TRUE(Rush()) << "the last check (03:59) lay in the same window, but on the day before";
}

TEST_F(EventCalendarTest, ThreeDaysWithoutACheckAdvanceTheDayByOne) {
  auto& c = Calendar(At(5, 9, 0));
  CheckAt(c, At(5, 9, 0));
  CheckAt(c, At(8, 10, 30));
  // Resets on the 6th, 7th and 8th have passed, yet the counter takes one step; the next reset is
  // set from the present check and not from the old one.
  EXPECT_EQ(Doc().PowerupsDayCounter, 1);
  EXPECT_EQ(Doc().PowerupsResetTime, At(9, 4, 0));
  EXPECT_FALSE(HighRoller()) << "day 1 of the loop has no high roller";
}

TEST_F(EventCalendarTest, AClockSetBackBehindTheLastCheckResetsTheDayButStartsNothing) {
  auto& c = Calendar(At(5, 9, 0));
  // A check at 12:00 on the 6th, then the clock set back to 10:30 the same
  // day, with the day's reset (04:00 on the 6th) still to be done.
  Doc().PowerupsLastActivationTime = At(6, 12, 0);
  Doc().PowerupsResetTime = At(6, 4, 0);
  CheckAt(c, At(6, 10, 30));
  EXPECT_EQ(Doc().PowerupsDayCounter, 1);
  EXPECT_EQ(Doc().PowerupsResetTime, At(7, 4, 0));
  EXPECT_EQ(Doc().PowerupsLastActivationTime, At(6, 12, 0));
  // Day 0 is restored and 11:00 lies inside the window, so the last check at 12:00, still ahead of
  // the clock, is what holds the event back.
  Doc().PowerupsDayCounter = 0;  // the high roller's day
  CheckAt(c, At(6, 11, 0));
  EXPECT_FALSE(HighRoller());
}

TEST_F(EventCalendarTest, BelowTheCityGateTheDayMovesOnAndTheFirstCheckInTheCityCountsAsMissed) {
  data().SetCityLevel(0);
  auto& c = Calendar(At(5, 9, 0));
  const DateTime created = Doc().PowerupsLastActivationTime;
  CheckAt(c, At(6, 10, 30));
  CheckAt(c, At(7, 10, 30));
  // The counter itself is not wrapped at DayLoopCount: it reads 2 in a loop of two days, which
  // stands for day 0 with the high roller.
  EXPECT_EQ(Doc().PowerupsDayCounter, 2);
  EXPECT_EQ(Doc().PowerupsLastActivationTime, created);
  EXPECT_FALSE(HighRoller());

  data().SetCityLevel(1);
  // The checks below the gate left the last check untouched, so it still lies before today's
  // window and the event starts.
  CheckAt(c, At(7, 10, 40));
  EXPECT_TRUE(HighRoller());
}

TEST_F(EventCalendarTest, AMissingDurationStopsTheCheckWithAnErrorAndKeepsTheLastCheck) {
  // Positions 0 to 3 remain, so the window is found open but its event has no length.
  calendar_.powerUpDurations.resize(4);  // nothing for high roller (5)
  auto& c = Calendar(At(5, 10, 30));
  const DateTime last = Doc().PowerupsLastActivationTime;
  CheckAt(c, At(5, 10, 30));
  EXPECT_FALSE(HighRoller());
  EXPECT_EQ(Doc().PowerupsLastActivationTime, last);
  EXPECT_TRUE(LogContains("no duration for HighRoller"));
}

TEST_F(EventCalendarTest, TheDocumentIsSavedAsIsoTextWithItsOffset) {
  auto& c = Calendar(At(5, 10, 30));
  CheckAt(c, At(5, 10, 30));
  const nlohmann::json saved = *data().EventCalendarJson;
  EXPECT_EQ(saved["PowerupsDayCounter"], 0);
  // The first 19 characters are the date and time down to the second; what follows depends on the
  // machine's time zone.
  EXPECT_EQ(saved["PowerupsLastActivationTime"].get<std::string>().substr(0, 19),
            "2026-01-05T10:30:00");
}

}  // namespace
}  // namespace gametest

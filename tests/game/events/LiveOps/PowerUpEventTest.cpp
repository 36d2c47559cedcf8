// The timed power-up pattern: start and extension, the countdown and its
// end, the restore after a restart, and the clock rules (a device clock set
// back never lengthens an event), driven through board rush and, for the
// options other events use, through the pattern itself.

#include "game/events/LiveOps/PowerUpEvent.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/events/EventTestFixture.h"

namespace eventtest {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using Strings = std::vector<std::string>;

DateTime Minutes(const DateTime& from, double minutes) {
  return from.AddMinutes(minutes);
}

bool IconShown(EventWorld& w) {
  return w.rushView().BtnBoardRushIcon->gameObject().activeSelf();
}

Strings RushSnapshots(EventWorld& w) {
  Strings rush;
  for (const auto& name : w.snapshots.sent)
    if (name.rfind("BoardRush/", 0) == 0) rush.push_back(name);
  return rush;
}

// Whole seconds, as the preferences store keeps them.
DateTime Stored(const DateTime& t) {
  return DateTime::FromTicks(t.Ticks() - t.Ticks() % TimeSpan::TicksPerSecond);
}

TEST_F(EventTest, AStartThenAnExtensionAddsToTheFirstFinishTime) {
  EventWorld& w = Start();
  ASSERT_FALSE(w.rush().isRunning);
  const DateTime startedAt = w.Now();
  w.rush().IncreaseBoardRushTime(15);
  ASSERT_TRUE(w.rush().isRunning);
  const DateTime firstFinish = w.data().GetBoardRushTime();
  EXPECT_EQ(firstFinish, Stored(Minutes(startedAt, 15)));
  EXPECT_EQ(w.events->Body("LiveOps/BoardRush/Start")["Body"]["Duration"], 899);

  w.RunFor(60);
  w.rush().IncreaseBoardRushTime(10);
  EXPECT_EQ(w.data().GetBoardRushTime(), Minutes(firstFinish, 10));
  EXPECT_EQ(DesignNames(*w.events, "LiveOps"), (Strings{"BoardRush/Start", "BoardRush/Update"}));
  EXPECT_EQ(RushSnapshots(w), (Strings{"BoardRush/Start", "BoardRush/Update"}));
  const auto update = w.events->Body("LiveOps/BoardRush/Update")["Body"];
  EXPECT_NEAR(update["Duration"].get<int>(), 25 * 60 - 60, 1);
  EXPECT_EQ(update["City"], 0);
  // The game-analytics start event goes with the extension too.
  const std::string start = "Board Rush:Start:" + w.assets().citiesMapSO.cityMapDatas[0].cityName;
  EXPECT_EQ(w.outside.designs, (Strings{start, start}));
  EXPECT_TRUE(IconShown(w));
}

// The options the other events run with: builder bash, landmark rush and
// roll match report nothing on an extension, and builder bash decides by its
// flag, so an extension after the finish time has passed (the countdown not
// at zero yet, as after a suspension) adds to the old finish time.
TEST_F(EventTest, TheOptionsDecideTheExtensionsReportAndBase) {
  struct Case {
    const char* name;
    bool reportsExtension;
    bool runningByFlag;
    Strings reports;
    bool addsToOldFinish;
  } cases[] = {
      {"reports and reads the times", true, false, {"Test/Start", "Test/Start"}, false},
      {"silent extension", false, false, {"Test/Start", "Test/Start"}, false},
      {"by the flag", true, true, {"Test/Start", "Test/Update"}, true},
      {"by the flag, silent", false, true, {"Test/Start"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.reset();
    testsupport::TempDir dir("power-up-options");
    EventWorld w(dir.path());
    bool running = false;
    game::PowerUpEvent event({"Test", c.reportsExtension, c.runningByFlag},
                             game::PowerUpModel(w.data(), game::PowerUpModel::RollMatchKeys()),
                             w.rushView(), running, {});
    event.StartOrExtend(1);
    const DateTime firstFinish = w.data().GetRollMatchTime();
    // The finish time passes while the countdown still runs.
    w.engine().clock().AdvanceWall(TimeSpan::FromMinutes(5));
    ASSERT_TRUE(running);
    event.StartOrExtend(10);
    EXPECT_EQ(DesignNames(*w.events, "LiveOps"), c.reports);
    EXPECT_EQ(w.data().GetRollMatchTime(),
              c.addsToOldFinish ? Minutes(firstFinish, 10) : Stored(Minutes(w.Now(), 10)));
  }
}

TEST_F(EventTest, TheCountdownsEndStopsTheEventOnceAndTheRestartStaysOff) {
  EventWorld& w = Start();
  w.rush().IncreaseBoardRushTime(1);
  w.rushView().OpenPanel();
  w.RunFor(30);
  EXPECT_FALSE(w.rushView().TimerText->text().empty());
  EXPECT_EQ(w.rushView().TimerText->text(), w.rushView().PanelTimerText->text());
  ASSERT_TRUE(w.RunUntil([&] { return !w.rush().isRunning; }, 40));
  EXPECT_FALSE(IconShown(w));
  EXPECT_TRUE(w.RunUntil([&] { return !w.rushView().IsShown(); }, 2));
  EXPECT_EQ(DesignNames(*w.events, "LiveOps"), (Strings{"BoardRush/Start", "BoardRush/End"}));
  EXPECT_EQ(w.events->Body("LiveOps/BoardRush/End")["Body"]["Duration"], 0);
  EXPECT_EQ(RushSnapshots(w).back(), "BoardRush/End");

  EventWorld& again = RestartAt(Minutes(kStart, 2));
  EXPECT_FALSE(again.rush().isRunning);
  EXPECT_FALSE(IconShown(again));
  EXPECT_TRUE(DesignNames(*again.events, "LiveOps").empty());
}

TEST_F(EventTest, ARestartInTheMiddleResumesWithTheTimeLeft) {
  EventWorld& w = Start();
  w.rush().IncreaseBoardRushTime(1440);
  const DateTime finish = w.data().GetBoardRushTime();
  w.RunFor(600);

  // Closed for two hours, then started again.
  EventWorld& again = RestartAt(Minutes(kStart, 130));
  ASSERT_TRUE(again.rush().isRunning);
  EXPECT_TRUE(IconShown(again));
  EXPECT_EQ(again.data().GetBoardRushTime(), finish);
  EXPECT_EQ(again.rushView().TimerText->text(), "21 ساعت 50 دقیقه");
  EXPECT_TRUE(DesignNames(*again.events, "LiveOps").empty()) << "a restore reports nothing";
  // Near its end, it ends when the time left has run.
  EventWorld& last = RestartAt(Minutes(kStart, 1440).AddSeconds(-30));
  EXPECT_EQ(last.rushView().TimerText->text(), "30 ثانیه");
  last.RunFor(25);
  EXPECT_TRUE(last.rush().isRunning);
  EXPECT_TRUE(last.RunUntil([&] { return !last.rush().isRunning; }, 10));
}

TEST_F(EventTest, AFirstLaunchReadsAsNotRunningAndWritesBothKeys) {
  EventWorld& w = Start();
  EXPECT_FALSE(w.rush().isRunning);
  EXPECT_FALSE(IconShown(w));
  EXPECT_EQ(w.prefs().GetString("BoardRushTimer", ""), Stored(w.Now().AddDays(-1)).ToString());
  EXPECT_EQ(w.prefs().GetString("BoardRushLastSeen", ""), Stored(w.Now()).ToString());
}

TEST_F(EventTest, AStartWithTheClockBeforeTheLastSeenTimeEndsAtOnce) {
  EventWorld& w = Start({.savedState = [](platform::PlayerPrefs& prefs) {
    prefs.SetString("BoardRushLastSeen", Minutes(kStart, 60).ToString());
  }});
  w.rush().IncreaseBoardRushTime(15);
  EXPECT_FALSE(w.rush().isRunning);
  EXPECT_FALSE(IconShown(w));
  EXPECT_EQ(DesignNames(*w.events, "LiveOps"), (Strings{"BoardRush/Start", "BoardRush/End"}));
  // Nor does it come back once the clock is right again.
  EventWorld& again = RestartAt(Minutes(kStart, 61));
  EXPECT_FALSE(again.rush().isRunning);
}

// The device clock set back never lengthens a run: not when it is set back
// while the game is closed (the countdown kept the last-seen time up to date),
// and not when it is set back while the game runs (the run that ended keeps
// the moment it ended as its finish).
TEST_F(EventTest, AClockSetBackNeverLengthensARun) {
  {
    EventWorld& w = Start();
    w.rush().IncreaseBoardRushTime(6);
    w.RunFor(3 * 60);
  }
  // Closed and started again with the clock two minutes back.
  EXPECT_FALSE(RestartAt(Minutes(kStart, 1)).rush().isRunning);
  // Once the clock is past the last sighting, only the time left remains.
  EventWorld& later = RestartAt(Minutes(kStart, 3.5));
  ASSERT_TRUE(later.rush().isRunning);
  EXPECT_EQ(later.rushView().TimerText->text(), "2 دقیقه 30 ثانیه");

  EventWorld& w = Start({.startUtc = Minutes(kStart, 200)});
  w.rush().IncreaseBoardRushTime(3);
  w.RunFor(30);
  w.engine().clock().AdvanceWall(-TimeSpan::FromMinutes(1));
  ASSERT_TRUE(w.RunUntil([&] { return !w.rush().isRunning; }, 3 * 60));
  // The clock still reads a minute back, between the last sighting and the
  // old finish time.
  const DateTime deviceNow = w.Now();
  EventWorld& after = RestartAt(deviceNow.AddSeconds(1));
  EXPECT_FALSE(after.rush().isRunning);
  EXPECT_FALSE(IconShown(after));
}

}  // namespace
}  // namespace eventtest

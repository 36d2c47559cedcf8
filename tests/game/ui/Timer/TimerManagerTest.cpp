/*
 * Exercises countdowns that are kept by key and driven by the engine clock. The Start helper wires
 * both callbacks of StartTimer to a Run record, which notes each text, the end and their times; a
 * test then moves the clock with RunFor and compares the record. The cases cover rounding,
 * stopping, and restarting a key from outside, from a display callback and from an end action.
 * FormatTime, which makes the texts, is also checked by itself.
 */
#include "game/ui/Timer/TimerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

using engine::TimeSpan;

namespace {

class TimerManagerTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    timers = engine().CreateGameObject("TimerManager")->AddComponent<game::TimerManager>();
  }

  // The log of one countdown. endedAt stays at -1 until the end action runs, and ended is a count
  // so that a second call is noticed.
  struct Run {
    std::vector<std::string> shown;
    std::vector<double> shownAt;
    int ended = 0;
    double endedAt = -1;
  };
  // Both callbacks keep a reference to `run`, so it must outlive the countdown or be stopped
  // before it goes out of scope.
  void Start(const std::string& key, TimeSpan time, Run& run) {
    timers->StartTimer(
        key, time,
        [this, &run](const std::string& text) {
          run.shown.push_back(text);
          run.shownAt.push_back(engine().clock().time());
        },
        [this, &run] {
          ++run.ended;
          run.endedAt = engine().clock().time();
        });
  }

  game::TimerManager* timers = nullptr;
};

TEST_F(TimerManagerTest, ACountdownShowsOnceASecondAndEndsWhenTheTimeIsUp) {
  struct Case {
    const char* what;
    double seconds;
    std::vector<std::string> shown;
    double endsAfter;
  };
  // An empty `shown` list means the texts are not compared one by one. The 2.5 s case rounds up to
  // 3: texts at 0, 1 and 2 s, and the end at 3 s rather than 2.5 s.
  const std::vector<Case> cases = {
      {"whole seconds", 3, {"3 ثانیه", "2 ثانیه", "1 ثانیه"}, 3},
      {"a fraction counts as a whole second", 2.5, {"3 ثانیه", "2 ثانیه", "1 ثانیه"}, 3},
      {"past a minute", 61, {}, 61},
      {"nothing left", 0, {}, 0},
      {"less than nothing", -5, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run run;
    const double start = engine().clock().time();
    Start(c.what, TimeSpan::FromSeconds(c.seconds), run);
    // With no time left the end action runs before StartTimer returns, so a caller must be ready
    // for it during the call.
    if (c.seconds <= 0) {
      EXPECT_EQ(run.ended, 1) << "ended inside StartTimer";
      EXPECT_FALSE(timers->IsRunning(c.what));
    } else {
      ASSERT_FALSE(run.shown.empty()) << "the first text comes inside StartTimer";
      EXPECT_DOUBLE_EQ(run.shownAt[0], start);
    }
    // The 2 s beyond the end would expose a late text or a second end.
    RunFor(c.endsAfter + 2);
    if (!c.shown.empty()) {
      EXPECT_EQ(run.shown, c.shown);
    }
    if (c.seconds > 0) {
      // The first text comes at 0 s and the end takes the place of a last "0" text, so 61 s gives
      // 61 texts, at 0 to 60 s.
      EXPECT_EQ(int(run.shown.size()), int(c.endsAfter));
      EXPECT_EQ(run.shown.front(),
                game::TimerManager::FormatTime(TimeSpan::FromSeconds(c.endsAfter), 2));
      // Ticks land on frames, so the one-second spacing is checked with a tolerance of 0.02 s.
      for (std::size_t i = 1; i < run.shownAt.size(); ++i)
        EXPECT_NEAR(run.shownAt[i] - run.shownAt[i - 1], 1.0, 0.02);
    }
    EXPECT_EQ(run.ended, 1);
    EXPECT_NEAR(run.endedAt - start, c.endsAfter, 0.02);
    EXPECT_FALSE(timers->IsRunning(c.what));
  }
}

TEST_F(TimerManagerTest, StoppingACountdownSilencesItAndUnknownKeysAreIgnored) {
  Run run;
  Start("Album", TimeSpan::FromSeconds(5), run);
  RunFor(1.5);
  timers->StopTimer("Album");
  // Stopping a key twice, or one that was never started, must do nothing; callers need not ask
  // IsRunning first.
  timers->StopTimer("Album");
  timers->StopTimer("NeverStarted");
  const auto shown = run.shown.size();
  RunFor(10);
  EXPECT_EQ(run.shown.size(), shown);
  EXPECT_EQ(run.ended, 0);
  EXPECT_TRUE(timers->activeTimers.empty());
}

TEST_F(TimerManagerTest, RestartingAKeyReplacesItsCountdownWithoutAnError) {
  Run old, fresh;
  Start("TournamentSingle", TimeSpan::FromSeconds(3), old);
  // By 1.2 s the old countdown has shown its texts for 0 s and 1 s, which are the two expected of
  // it below.
  RunFor(1.2);
  Start("TournamentSingle", TimeSpan::FromSeconds(2), fresh);
  EXPECT_TRUE(LogContains("Timer with key 'TournamentSingle' is already running."));
  // Restarting a running key is reported in the log, but below error level, since it is a
  // permitted use.
  for (const auto& record : log_->Records()) EXPECT_NE(record.level, engine::LogLevel::Error);
  RunFor(5);
  EXPECT_EQ(old.shown.size(), 2u);
  EXPECT_EQ(old.ended, 0);
  EXPECT_EQ(fresh.shown, (std::vector<std::string>{"2 ثانیه", "1 ثانیه"}));
  EXPECT_EQ(fresh.ended, 1);
}

TEST_F(TimerManagerTest, ARestartFromTheFirstTicksDisplayLeavesOneCountdownThatStops) {
  Run inner;
  int outerShown = 0;
  timers->StartTimer(
      "Key", TimeSpan::FromSeconds(10),
      [&](const std::string&) {
        // The first text is shown inside StartTimer, so this restart is nested in the outer call.
        // The outer call must not take the key back when it resumes; the counter keeps the restart
        // to a single one.
        if (++outerShown == 1) Start("Key", TimeSpan::FromSeconds(5), inner);
      },
      [] {});
  EXPECT_TRUE(timers->IsRunning("Key"));
  RunFor(2.5);
  EXPECT_EQ(outerShown, 1) << "the restart replaced the first countdown";
  // Stopping works by key, so a countdown that had lost its key to the other could no longer be
  // reached and would keep adding texts.
  timers->StopTimer("Key");
  const std::size_t shown = inner.shown.size();
  RunFor(10);
  EXPECT_EQ(inner.shown.size(), shown) << "no orphan keeps ticking";
  EXPECT_EQ(inner.ended, 0);
  EXPECT_FALSE(timers->IsRunning("Key"));
}

TEST_F(TimerManagerTest, AnEndActionMayStartTheNextCountdownUnderTheSameKey) {
  Run second;
  // A null display callback is allowed. The end action reuses the key at 1 s, so finishing the
  // first countdown must not remove the entry of the second, which ends at 3 s.
  timers->StartTimer("Piggy", TimeSpan::FromSeconds(1), nullptr,
                     [&] { Start("Piggy", TimeSpan::FromSeconds(2), second); });
  RunFor(4);
  EXPECT_EQ(second.shown.size(), 2u);
  EXPECT_EQ(second.ended, 1);
  EXPECT_FALSE(timers->IsRunning("Piggy"));
}

TEST_F(TimerManagerTest, FormatTimeShowsTheLargestNonZeroUnitsInPersian) {
  struct Case {
    TimeSpan time;
    int parts;
    std::string text;
  };
  const TimeSpan hour = TimeSpan::FromTicks(TimeSpan::TicksPerHour);
  const TimeSpan day = TimeSpan::FromTicks(TimeSpan::TicksPerDay);
  auto plus = [](TimeSpan a, double seconds) {
    return TimeSpan::FromTicks(a.ticks + TimeSpan::FromSeconds(seconds).ticks);
  };
  // Units that are zero are skipped and do not use up a part: 2 days and 7 s in two parts gives
  // days and seconds, while 1 day, 5 minutes and 3 s drops the seconds. Fractions are cut, so 59.9
  // s gives 59, unlike StartTimer, which rounds up. Less than one second gives an empty text.
  const std::vector<Case> cases = {
      {TimeSpan::FromSeconds(90), 2, "1 دقیقه 30 ثانیه"},
      {TimeSpan::FromSeconds(3600), 2, "1 ساعت"},
      {plus(TimeSpan::FromTicks(25 * hour.ticks), 10), 2, "1 روز 1 ساعت"},
      {plus(TimeSpan::FromTicks(2 * day.ticks), 7), 2, "2 روز 7 ثانیه"},
      {plus(day, 5 * 60 + 3), 2, "1 روز 5 دقیقه"},
      {plus(day, 3600 + 60 + 1), 4, "1 روز 1 ساعت 1 دقیقه 1 ثانیه"},
      {TimeSpan::FromSeconds(3725), 1, "1 ساعت"},
      {TimeSpan::FromSeconds(0.5), 2, ""},
      {TimeSpan::FromSeconds(0), 2, ""},
      {TimeSpan::FromSeconds(-30), 2, ""},
      {TimeSpan::FromSeconds(59.9), 2, "59 ثانیه"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::TimerManager::FormatTime(c.time, c.parts), c.text) << c.time.ticks;
}

}  // namespace

/*
 * Pins down the clock, the random source and the event list without an engine. The clock moves
 * only when the test begins a frame or shifts the wall time, so dates can be compared exactly. The
 * random checks rest on equal seeds giving equal draws, and the event test on which listeners a
 * firing reaches when the list changes under it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Clock, VirtualClockMovesWallTimeWithFramesAndHonoursScale) {
  // The offset is in minutes: 210 is three and a half hours, which carries 23:00 into the next
  // day.
  Clock clock = Clock::Virtual(DateTime(2026, 1, 1, 23, 0, 0, 0, DateTimeKind::Utc), 210);
  EXPECT_EQ(clock.Now().ToString(), "2026-01-02 02:30:00");
  clock.SetTimeScale(0.5);
  // 3600 frames of 1/60 s make 60 s unscaled and 30 s at half speed. The wall clock follows the
  // unscaled time, so it gains a full minute.
  for (int i = 0; i < 60 * 60; ++i) clock.BeginFrame(1.0 / 60);
  EXPECT_NEAR(clock.unscaledTime(), 60.0, 1e-6);
  EXPECT_NEAR(clock.time(), 30.0, 1e-6);
  EXPECT_EQ(clock.UtcNow().ToString(), "2026-01-01 23:01:00");
  // A player turning the clock back moves the date but not game time.
  clock.AdvanceWall(TimeSpan::FromHours(-5));
  EXPECT_EQ(clock.UtcNow().ToString(), "2026-01-01 18:01:00");
  EXPECT_NEAR(clock.time(), 30.0, 1e-6);
  clock.SetUtcOffsetMinutes(-300);
  EXPECT_EQ(clock.Now().ToString(), "2026-01-01 13:01:00");
  // A stall is cut to the maximum delta in scaled time only.
  clock.SetTimeScale(1);
  clock.BeginFrame(10);
  EXPECT_NEAR(clock.deltaTime(), 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(clock.unscaledDeltaTime(), 10, 1e-9);
}

TEST(Random, SeededReplayAndRanges) {
  Random a(42), b(42), c(43);
  std::vector<int> ra, rb, rc;
  for (int i = 0; i < 100; ++i) {
    ra.push_back(a.Range(1, 7));
    rb.push_back(b.Range(1, 7));
    rc.push_back(c.Range(1, 7));
  }
  EXPECT_EQ(ra, rb);
  EXPECT_NE(ra, rc);

  Random r(7);
  std::set<int> faces;
  // Integer ranges leave out the upper bound, so 1 to 7 acts as a die, and this many draws should
  // show all six faces. Float ranges may touch both ends.
  for (int i = 0; i < 10000; ++i) {
    int v = r.Range(1, 7);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 7);
    faces.insert(v);
    float f = r.Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    float g = r.Range(2.0f, 3.0f);
    ASSERT_GE(g, 2.0f);
    ASSERT_LE(g, 3.0f);
  }
  EXPECT_EQ(faces.size(), 6u);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 3), 5);
  // The widest range: its span does not fit an int, and draws fall on both sides of zero.
  int negatives = 0, positives = 0;
  for (int i = 0; i < 400; ++i) {
    const int v = r.Range(INT32_MIN, INT32_MAX);
    ASSERT_LT(v, INT32_MAX);
    if (v < 0) ++negatives;
    if (v > 0) ++positives;
  }
  EXPECT_GT(negatives, 0);
  EXPECT_GT(positives, 0);

  std::vector<int> deck{1, 2, 3, 4, 5, 6, 7, 8};
  Random s1(9), s2(9);
  auto d1 = deck, d2 = deck;
  s1.Shuffle(d1);
  s2.Shuffle(d2);
  EXPECT_EQ(d1, d2);
  EXPECT_TRUE(std::is_permutation(d1.begin(), d1.end(), deck.begin()));
}

TEST(Event, OrderAndChangesDuringFiring) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of both listeners because the first captures it by reference before the second
  // has an id.
  int second = 0;
  event.AddListener([&](int v) {
    calls.push_back("a" + std::to_string(v));
    event.RemoveListener(second);  // takes effect at the next firing
    event.AddListener([&](int w) { calls.push_back("late" + std::to_string(w)); });
  });
  second = event.AddListener([&](int v) { calls.push_back("b" + std::to_string(v)); });
  // A firing uses the listeners present when it starts: b still runs although a has just removed
  // it, and the newly added one waits.
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
  calls.clear();
  event.Invoke(2);
  // Only a lower bound is checked, because a adds another late listener each time it runs.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "a2");
  EXPECT_EQ(calls[1], "late2");
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b2"), 0);
}

/*
 * Steps the engine through simulated time and checks when coroutines run, wait, nest, stop and
 * fail. Components start them, and the engine resumes them frame by frame, so the tests look at
 * logs, counters and frame numbers after Frame, RunFor or RunUntil. A routine runs at once up to
 * its first wait, and it ends early when its handle is stopped or its object is destroyed or
 * deactivated. Lambdas with captures are kept in named variables, because their coroutines refer
 * to them until they end.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Adds nothing of its own; routines are started through a component, and this is the plainest one.
class RoutineHost : public Component {};

class RoutineTest : public testsupport::EngineFixture {
 protected:
  RoutineHost* NewHost(const char* name = "host") {
    return engine().CreateGameObject(name)->AddComponent<RoutineHost>();
  }
  std::vector<std::string> log;
};

Routine Child(std::vector<std::string>& log, double wait) {
  log.push_back("child-start");
  co_await Wait(wait);
  log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent-start");
  co_await Child(log, 1.0);
  log.push_back("parent-after-child");
  co_await NextFrame();
  log.push_back("parent-end");
}

}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenNestsInOrder) {
  RoutineHost* host = NewHost();
  RoutineHandle h = host->StartCoroutine(Parent(log));
  // No frame has run yet: starting the parent also starts the child, up to the child's wait.
  EXPECT_EQ(log, (std::vector<std::string>{"parent-start", "child-start"}));
  EXPECT_TRUE(h.IsRunning());
  RunFor(0.99);
  EXPECT_EQ(log.size(), 2u);
  // The remaining hundredth of a second may take a frame or two, so the run ends as soon as both
  // entries are there.
  ASSERT_TRUE(RunUntil([&] { return log.size() == 4; }, 0.1));
  EXPECT_EQ(log[2], "child-end");
  EXPECT_EQ(log[3], "parent-after-child");  // in the same frame as the child's end
  Frame();
  EXPECT_EQ(log.back(), "parent-end");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ScaledAndRealtimeWaitsAndConditions) {
  RoutineHost* host = NewHost();
  bool flag = false;
  std::vector<double> at;
  auto body = [&]() -> Routine {
    co_await Wait(1.0);
    at.push_back(engine().clock().unscaledTime());
    co_await WaitRealtime(1.0);
    at.push_back(engine().clock().unscaledTime());
    co_await WaitUntil([&] { return flag; });
    at.push_back(engine().clock().unscaledTime());
    co_await WaitWhile([&] { return flag; });
    at.push_back(-1);
  };
  // Set before the routine starts, so the first wait passes entirely at half speed.
  engine().clock().SetTimeScale(0.5);
  host->StartCoroutine(body());
  RunFor(2.5);
  ASSERT_EQ(at.size(), 1u);
  // The tolerance is a little more than one frame of 1/60 s.
  EXPECT_NEAR(at[0], 2.0, 0.02);  // 1 scaled second at half speed
  RunFor(1.0);
  ASSERT_EQ(at.size(), 2u);
  // The realtime wait ignores the time scale: one second after 2.0 is 3.0, where a scaled wait
  // would have ended at 4.0.
  EXPECT_NEAR(at[1], 3.0, 0.05);
  RunFor(5);
  EXPECT_EQ(at.size(), 2u);
  // Ends WaitUntil. WaitWhile then begins with the flag still set, so it holds until the flag is
  // cleared below.
  flag = true;
  Frame();
  ASSERT_EQ(at.size(), 3u);
  flag = false;
  Frame();
  EXPECT_EQ(at.size(), 4u);
}

TEST_F(RoutineTest, StoppedFromInsideOutsideAndByOwnerDestruction) {
  RoutineHost* host = NewHost();
  int ticks = 0;
  RoutineHandle self;
  auto selfStopping = [&]() -> Routine {
    while (true) {
      ++ticks;
      // Stop does not cut the body short: it runs on to co_await and is not resumed from there, so
      // ticks stays at 3.
      if (ticks == 3) self.Stop();  // stops at the next wait
      co_await NextFrame();
    }
  };
  self = host->StartCoroutine(selfStopping());
  RunFor(1);
  EXPECT_EQ(ticks, 3);

  int outside = 0;
  // Capturing coroutine lambdas must outlive their routine: keep them named.
  auto counting = [&]() -> Routine {
    while (true) {
      ++outside;
      co_await Wait(0.1);
    }
  };
  RoutineHandle h = host->StartCoroutine(counting());
  RunFor(0.35);
  h.Stop();
  // Read after Stop, so the later comparison does not depend on how often the loop had run by
  // then.
  int seen = outside;
  RunFor(1);
  EXPECT_EQ(outside, seen);

  // Owner destroyed while the routine waits: the frame (and its locals) go.
  auto alive = std::make_shared<int>(0);
  RoutineHost* doomed = NewHost("doomed");
  bool resumed = false;
  // This lambda has no captures and takes its data as parameters, which the coroutine keeps, so
  // the lambda itself may be a temporary.
  RoutineHandle d = doomed->StartCoroutine([](std::shared_ptr<int> keep, bool& r) -> Routine {
    co_await Wait(1);
    r = true;
    (void)keep;
  }(alive, resumed));
  // One owner is the test, the other the suspended coroutine. The count therefore shows when the
  // coroutine's locals are destroyed.
  EXPECT_EQ(alive.use_count(), 2);
  engine().Destroy(&doomed->gameObject());
  // Destruction is complete after a frame has run, so the owner count is checked after it.
  Frame();
  EXPECT_EQ(alive.use_count(), 1);
  EXPECT_FALSE(d.IsRunning());
  RunFor(2);
  EXPECT_FALSE(resumed);

  // Deactivating the object stops its routines too; inactive objects can't start one.
  RoutineHost* sleeper = NewHost("sleeper");
  RoutineHandle s = sleeper->StartCoroutine([]() -> Routine { co_await Wait(10); }());
  sleeper->gameObject().SetActive(false);
  // Deactivation takes effect at once, with no frame in between.
  EXPECT_FALSE(s.IsRunning());
  EXPECT_FALSE(sleeper->StartCoroutine([]() -> Routine { co_return; }()).IsRunning());
}

TEST_F(RoutineTest, RestartIntoSlotStopsTheOldOneAndAwaitingAHandle) {
  RoutineHost* host = NewHost();
  int a = 0, b = 0;
  RoutineHandle slot;
  auto first = [&]() -> Routine {
    co_await Wait(1);
    ++a;
  };
  auto second = [&]() -> Routine {
    co_await Wait(1);
    ++b;
  };
  host->StartCoroutine(slot, first());
  // Starting into a slot that still holds a running routine stops that one first. The first
  // routine never gets past its wait, so a stays 0.
  host->StartCoroutine(slot, second());
  RunFor(2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);

  bool waiterDone = false;
  RoutineHandle worker = host->StartCoroutine([]() -> Routine { co_await Wait(0.5); }());
  auto waiter = [&](RoutineHandle w) -> Routine {
    // Waits until the routine behind the handle has ended: not yet after 0.4 s of its 0.5 s, but
    // by 0.6 s.
    co_await w;
    waiterDone = true;
  };
  host->StartCoroutine(waiter(worker));
  RunFor(0.4);
  EXPECT_FALSE(waiterDone);
  RunFor(0.2);
  EXPECT_TRUE(waiterDone);
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutineAndIsLogged) {
  RoutineHost* host = NewHost();
  bool after = false;
  auto failing = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  auto outer = [&]() -> Routine {
    // The child's exception comes out here and ends the parent too, so the next line does not run.
    // It goes no further than the log, and Frame returns normally.
    co_await failing();
    after = true;
  };
  RoutineHandle h = host->StartCoroutine(outer());
  Frame();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(after);
  EXPECT_TRUE(LogContains("boom"));
}

TEST_F(RoutineTest, ThousandsOfRoutinesResumeOnTime) {
  RoutineHost* host = NewHost();
  constexpr int kCount = 5000;
  int done = 0;
  for (int i = 0; i < kCount; ++i) {
    // The waits run from 0.50 to 1.49 s in steps of a hundredth, with 5000 / 100 = 50 routines for
    // each length.
    host->StartCoroutine([](int& d, double w) -> Routine {
      co_await Wait(w);
      ++d;
    }(done, 0.5 + (i % 100) / 100.0));
  }
  EXPECT_EQ(engine().routines().Count(), size_t(kCount));
  RunFor(1.0);
  // After 1.0 s about half are due. The wide bounds avoid depending on which frame the borderline
  // waits fall in.
  EXPECT_GT(done, kCount / 3);
  EXPECT_LT(done, kCount);
  // Brings the total to 1.6 s, past the longest wait of 1.49 s.
  RunFor(0.6);
  EXPECT_EQ(done, kCount);
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, AWaitEndsInTheFrameItIsDueDespiteSummedFrameTimes) {
  RoutineHost* host = NewHost();
  long long resumedFrame = -1;
  auto body = [&]() -> Routine {
    co_await Wait(0.35);  // 21 frames of 1/60 s, summed with rounding error
    resumedFrame = engine().clock().frameCount();
  };
  host->StartCoroutine(body());
  RunFor(1);
  // 0.35 * 60 is 21. The summed frame times can fall a tiny bit short of 0.35, and a strict
  // comparison would then resume one frame late.
  EXPECT_EQ(resumedFrame, 21);
}

namespace {

// Starts a routine from its update in one chosen frame; the routine notes the
// frame it resumes in after each kind of short wait.
class UpdateStarter : public Component {
 public:
  // The frame count at which Update starts the routine; in other frames Update does nothing.
  long long startIn = 0;
  std::vector<long long>* resumedIn = nullptr;
  void Update() override {
    if (engine().clock().frameCount() != startIn) return;
    StartCoroutine([](Engine& e, std::vector<long long>& out) -> Routine {
      co_await NextFrame();
      out.push_back(e.clock().frameCount());
      // A wait of zero still gives up the rest of the frame, so the number noted next is one
      // higher.
      co_await Wait(0);
      out.push_back(e.clock().frameCount());
    }(engine(), *resumedIn));
  }
};

}  // namespace

TEST_F(RoutineTest, ShortWaitsBegunInsideAFrameResumeInTheNextOne) {
  std::vector<long long> fromUpdate, fromInput;
  Frame();
  auto* starter = engine().CreateGameObject("starter")->AddComponent<UpdateStarter>();
  starter->resumedIn = &fromUpdate;
  // Two ahead, so the frame before it is still to come and the input hook can act there.
  starter->startIn = engine().clock().frameCount() + 2;
  // A routine started by an input handler, before the frame's updates.
  bool started = false;
  RoutineHost* host = NewHost();
  engine().AddFrameHook(FramePhase::PollInput, [&] {
    // The hook sees the count before it advances, so it compares with one less than the starter's
    // target. The flag keeps it to a single start.
    if (started || engine().clock().frameCount() != starter->startIn - 1) return;
    started = true;
    host->StartCoroutine([](Engine& e, std::vector<long long>& out) -> Routine {
      co_await NextFrame();
      out.push_back(e.clock().frameCount());
    }(engine(), fromInput));
  });
  const long long start = starter->startIn;
  for (int i = 0; i < 6; ++i) Frame();
  // The input hook runs before the clock advances, so its frame is `start`.
  EXPECT_EQ(fromInput, (std::vector<long long>{start + 1}));
  // NextFrame ends one frame after the start and the zero wait one frame later. Neither ends in
  // the frame it began in, though routines still get their turn after that frame's updates.
  EXPECT_EQ(fromUpdate, (std::vector<long long>{start + 1, start + 2}));
}

// Engine::Run, the program's frame loop: limits, quit requests, and pacing
// only on a real clock.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class QuitAt : public Component {
 public:
  explicit QuitAt(double seconds) : seconds_(seconds) {}
  void Update() override {
    if (engine().clock().unscaledTime() >= seconds_) engine().Quit();
  }

 private:
  double seconds_;
};

double WallSeconds(const std::function<void()>& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using FrameLoopTest = testsupport::EngineFixture;

}  // namespace

TEST_F(FrameLoopTest, VirtualClockRunsExactlyToTheLimitWithoutSleeping) {
  // Paced to 60 frames a second this would take 30 s of wall time.
  const double wall = WallSeconds([&] { engine().Run(30.0); });
  EXPECT_LT(wall, 10.0);
  EXPECT_NEAR(engine().clock().unscaledTime(), 30.0, 1e-9);
  EXPECT_EQ(engine().clock().frameCount(), 30 * 60);
}

TEST_F(FrameLoopTest, AVirtualClockStartsAtTheRealTimeUnlessAStartIsGiven) {
  EngineOptions options;
  options.virtualTime = true;
  const DateTime before = Clock::Real().UtcNow();
  Engine now(options);
  const DateTime after = Clock::Real().UtcNow();
  EXPECT_TRUE(now.clock().IsVirtual());
  EXPECT_GE(now.clock().UtcNow(), before);
  EXPECT_LE(now.clock().UtcNow(), after);
  EXPECT_EQ(now.clock().UtcOffsetMinutes(), Clock::Real().UtcOffsetMinutes());
  now.RunFor(10);
  EXPECT_NEAR((now.clock().UtcNow() - before).TotalSeconds(), 10, 1) << "it moves in game time";

  // A given start replays exactly.
  options.startUtc = DateTime(2030, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);
  for (int run = 0; run < 2; ++run) {
    Engine replay(options);
    EXPECT_EQ(replay.clock().UtcNow(), *options.startUtc);
    EXPECT_EQ(replay.clock().UtcOffsetMinutes(), 0);
  }
}

TEST_F(FrameLoopTest, QuitRequestEndsTheLoopWithOrWithoutALimit) {
  for (std::optional<double> limit : {std::optional<double>{}, std::optional<double>{60.0}}) {
    SCOPED_TRACE(limit ? "with a limit" : "without a limit");
    RestartEngine();
    engine().CreateGameObject("quitter")->AddComponent<QuitAt>(20.0);
    const double wall = WallSeconds([&] { engine().Run(limit); });
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_GE(engine().clock().unscaledTime(), 20.0 - 1e-9);
    EXPECT_LE(engine().clock().unscaledTime(), 20.0 + engine().fixedStep() + 1e-9);
    EXPECT_LT(wall, 10.0);  // no sleeping on a virtual clock
  }
}

TEST_F(FrameLoopTest, RealClockIsPacedToTheTargetFrameRate) {
  options_.virtualTime = false;
  RestartEngine();
  const double wall = WallSeconds([&] { engine().Run(0.25); });
  EXPECT_GE(engine().clock().unscaledTime(), 0.25);
  EXPECT_GE(wall, 0.2);
  // About 15 frames at 60 a second; an unpaced loop runs thousands.
  EXPECT_GE(engine().clock().frameCount(), 2);
  EXPECT_LE(engine().clock().frameCount(), 30);
}

namespace {

// Removes a frame hook when it goes, as an SDK object that owns one does.
struct RemovesHookWhenFreed {
  Engine* engine = nullptr;
  int hook = -1;
  ~RemovesHookWhenFreed() {
    if (hook >= 0) engine->RemoveFrameHook(hook);
  }
};

// Hooks whose callables own objects that remove the next hook when freed:
// removing (or freeing) the first frees the chain while the list changes.
std::vector<int> AddChainOfHooks(Engine& engine, int count, int& calls) {
  std::vector<int> ids;
  int next = -1;
  for (int i = 0; i < count; ++i) {
    auto owned = std::make_shared<RemovesHookWhenFreed>();
    owned->engine = &engine;
    owned->hook = next;
    next = engine.AddFrameHook(FramePhase::BeforeUpdate, [owned, &calls] { ++calls; });
    ids.push_back(next);
  }
  return ids;
}

}  // namespace

TEST_F(FrameLoopTest, RemovingAHookWhoseCallableRemovesOthersLeavesTheListWhole) {
  int chained = 0;
  int kept = 0;
  const int keeper = engine().AddFrameHook(FramePhase::BeforeUpdate, [&kept] { ++kept; });
  const std::vector<int> chain = AddChainOfHooks(engine(), 4, chained);
  engine().Frame(0.1);
  EXPECT_EQ(chained, 4);
  engine().RemoveFrameHook(chain.back());  // frees the whole chain
  engine().Frame(0.1);
  EXPECT_EQ(chained, 4);
  EXPECT_EQ(kept, 2);
  engine().RemoveFrameHook(keeper);
  engine().Frame(0.1);
  EXPECT_EQ(kept, 2);
}

TEST(FrameLoopEnd, AnEngineFreesHooksWhoseCallablesRemoveOthers) {
  // Under the sanitizers a hook freed twice, or a list torn while freed, aborts here.
  int calls = 0;
  {
    EngineOptions options;
    options.virtualTime = true;
    Engine engine(options);
    AddChainOfHooks(engine, 5, calls);
    engine.Frame(0.1);
  }
  EXPECT_EQ(calls, 5);
}

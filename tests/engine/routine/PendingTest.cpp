/*
 * Runs coroutines that wait for a Pending and checks whether, in which frame and in what order
 * they go on once its Promise is fulfilled. Await stores the value it got and can note the frame,
 * and AwaitNested adds a parent that waits for such a routine. The tests step the engine with
 * Frame and RunFor, so the frame numbers compared are exact. A result from another thread goes
 * through the main thread's queue and is fulfilled there.
 */
#include "engine/routine/Pending.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Lets a test run code inside the update or the late update of a frame, which fixes where in the
// frame a promise is fulfilled. An unset function is skipped.
class Host : public Component {
 public:
  std::function<void()> onUpdate, onLateUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

class PendingTest : public testsupport::EngineFixture {
 protected:
  Host* NewHost(const char* name = "host") {
    return engine().CreateGameObject(name)->AddComponent<Host>();
  }
  long long frame() { return engine().clock().frameCount(); }
};

// Awaits the reply and notes what came and in which frame.
Routine Await(Pending<std::string> reply, std::vector<std::string>& got, Engine& engine,
              long long* frame = nullptr) {
  // The reply is a value parameter, so the coroutine keeps its own copy while it waits. The list
  // and the engine are references and have to outlive the routine.
  std::string value = co_await reply;
  got.push_back(value);
  if (frame) *frame = engine.clock().frameCount();
}

Routine AwaitNested(Pending<std::string> reply, std::vector<std::string>& got, Engine& engine) {
  co_await Await(reply, got, engine);
  got.push_back("parent resumed");
}

}  // namespace

TEST_F(PendingTest, EveryAwaiterGetsTheValueFulfilledFromTheMainThreadQueue) {
  Promise<std::string> promise;
  std::vector<std::string> got;
  long long resumedIn = -1;
  NewHost("a")->StartCoroutine(Await(promise.pending(), got, engine(), &resumedIn));
  NewHost("b")->StartCoroutine(AwaitNested(promise.pending(), got, engine()));
  RunFor(1);
  EXPECT_TRUE(got.empty());
  EXPECT_FALSE(promise.pending().IsReady());

  // The reply comes from an I/O thread, through the queue.
  std::thread io([&, promise]() mutable {
    // Promises are captured by value, and the copies share one result, so fulfilling this one
    // reaches those waiting on the original. The I/O thread merely posts; Fulfil itself runs when
    // the queue is drained.
    engine().mainThread().Post([promise]() mutable { promise.Fulfil("reply"); });
  });
  // Joining first makes sure the post is in the queue before the next frame begins.
  io.join();
  const long long before = frame();
  Frame();
  // Awaiters go on in the order they began waiting, and the nested parent follows its child within
  // the same frame.
  EXPECT_EQ(got, (std::vector<std::string>{"reply", "reply", "parent resumed"}));
  EXPECT_EQ(resumedIn, before + 1);  // the frame that drained the queue
  ASSERT_NE(promise.pending().Peek(), nullptr);
  EXPECT_EQ(*promise.pending().Peek(), "reply");
  EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(PendingTest, AFulfilledResultResumesInTheSameStep) {
  Promise<std::string> promise;
  promise.Fulfil("ready");
  std::vector<std::string> got;
  // The result is there before the await, so the routine runs to its end inside StartCoroutine and
  // no frame is needed.
  RoutineHandle h = NewHost()->StartCoroutine(Await(promise.pending(), got, engine()));
  EXPECT_EQ(got, (std::vector<std::string>{"ready"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(PendingTest, ResumesInThisFramesRoutinePhaseOrElseTheNext) {
  Promise<std::string> early, late;
  std::vector<std::string> got;
  long long earlyFrame = -1, lateFrame = -1;
  Host* host = NewHost();
  host->StartCoroutine(Await(early.pending(), got, engine(), &earlyFrame));
  host->StartCoroutine(Await(late.pending(), got, engine(), &lateFrame));
  // Brings both routines to their waits before anything is fulfilled.
  Frame();
  host->onUpdate = [&] { early.Fulfil("from update"); };
  host->onLateUpdate = [&] { late.Fulfil("from late update"); };
  Frame();
  const long long fulfilledIn = frame();
  // The functions must be gone before the next frame, or each promise would be fulfilled a second
  // time.
  host->onUpdate = nullptr;
  host->onLateUpdate = nullptr;
  EXPECT_EQ(earlyFrame, fulfilledIn);  // routine waits run after the updates
  EXPECT_EQ(lateFrame, -1);
  Frame();
  // The late update comes after the routines' turn, so this value waits one frame.
  EXPECT_EQ(lateFrame, fulfilledIn + 1);
  EXPECT_EQ(got, (std::vector<std::string>{"from update", "from late update"}));
}

TEST_F(PendingTest, AStoppedAwaiterNeverResumesAndLateFulfilmentIsHarmless) {
  Promise<std::string> promise;
  std::vector<std::string> got;
  Host* destroyed = NewHost("destroyed");
  Host* deactivated = NewHost("deactivated");
  Host* stays = NewHost("stays");
  destroyed->StartCoroutine(Await(promise.pending(), got, engine()));
  deactivated->StartCoroutine(Await(promise.pending(), got, engine()));
  RoutineHandle stopped = stays->StartCoroutine(Await(promise.pending(), got, engine()));
  stays->StartCoroutine(Await(promise.pending(), got, engine()));
  // Three ways to end a waiting routine follow: destroying its object, deactivating it and
  // stopping the handle. The fourth routine stays as the control.
  engine().Destroy(&destroyed->gameObject());
  deactivated->gameObject().SetActive(false);
  stopped.Stop();
  Frame();
  EXPECT_EQ(engine().routines().Count(), 1u);

  // Succeeds however many awaiters have gone, as the result belongs to the promise and not to
  // those waiting.
  EXPECT_TRUE(promise.Fulfil("late"));
  Frame();
  EXPECT_EQ(got, (std::vector<std::string>{"late"}));  // only the one still running
  EXPECT_EQ(engine().routines().Count(), 0u);

  // Every awaiter gone: fulfilling is a no-op, including after the engine is gone.
  Promise<std::string> orphan;
  NewHost("gone")->StartCoroutine(Await(orphan.pending(), got, engine()));
  // Destroys the engine while the promise lives on, so fulfilling it must not reach for a routine
  // or a scheduler that is gone.
  engine_.reset();
  EXPECT_TRUE(orphan.Fulfil("nobody listens"));
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(PendingTest, ASecondFulfilOrAnEmptyPendingIsLogged) {
  Promise<int> promise;
  EXPECT_TRUE(promise.Fulfil(1));
  EXPECT_FALSE(promise.Fulfil(2));
  // The first value stays; the refused second one does not replace it.
  EXPECT_EQ(*promise.pending().Peek(), 1);
  EXPECT_TRUE(LogContains("fulfilled twice"));

  int got = 0;
  // Kept in a named variable because the captures live in the lambda object, which the suspended
  // coroutine still refers to.
  auto body = [&](Pending<int> p) -> Routine { got = co_await p; };
  RoutineHandle h = NewHost()->StartCoroutine(body(Pending<int>()));
  EXPECT_TRUE(LogContains("awaits an empty result"));
  RunFor(1);
  // An empty pending has no promise that could fulfil it, so the routine stays waiting and never
  // gets a value.
  EXPECT_TRUE(h.IsRunning());
  EXPECT_EQ(got, 0);
}

/*
 * Runs Animators against a small timing table on a clock stepped frame by frame. The fixture makes
 * the table the process-wide current one before a test and removes it afterwards; animators look
 * up clip lengths in it by controller name. Tests change an animator directly or, where the order
 * inside a frame matters, from a Driver's Update, then read its listeners, its state info and the
 * number of components on the update pass. Parsing of broken tables and loading of the default one
 * are checked last, without an engine.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/AnimationTimings.h"
#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::anim;

namespace {

// Runs a function from its Update once the clock reaches a time.
class Driver : public Component {
 public:
  double at = 0;
  std::function<void()> action;
  void Update() override {
    // The slack of 1e-9 absorbs rounding in the clock's time, so the action runs on the intended
    // frame and not one later.
    if (action && engine().clock().time() >= at - 1e-9) {
      // Taken out and cleared before the call, so the action runs once and may itself set a new
      // action and time. A moved-from std::function is not sure to be empty, hence the explicit
      // null.
      auto a = std::move(action);
      action = nullptr;
      a();
    }
  }
};

class AnimatorTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    auto t = AnimationTimings::Parse(R"({"controllers": {"Door": [
        {"clip": "open", "length": 0.5}, {"clip": "close", "length": 0.35},
        {"clip": "idle", "length": 1.0, "loop": true}, {"clip": "slam", "length": 0.3}]}})",
                                     &error);
    ASSERT_TRUE(t) << error;
    AnimationTimings::SetCurrent(std::make_shared<AnimationTimings>(*t));
  }
  void TearDown() override {
    // The current table is shared by the whole process, so it is taken away here and no later test
    // can lean on these lengths.
    AnimationTimings::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
};

}  // namespace

// Components of one object update in the order they were added, so adding the Driver before or
// after the Animator puts Play on either side of the animator's own update. In both orders close
// must end 0.35 s later, which is 21 frames of 1/60 s; counting the starting frame wrongly would
// show as an error of one frame.
TEST_F(AnimatorTest, StateEndFiresExactlyAtTheTableLengthWhateverTheUpdateOrder) {
  for (bool driverFirst : {true, false}) {
    SCOPED_TRACE(driverFirst ? "driver updates first" : "animator updates first");
    GameObject* go = engine().CreateGameObject("door");
    Driver* driver = driverFirst ? go->AddComponent<Driver>() : nullptr;
    auto* animator = go->AddComponent<Animator>();
    if (!driver) driver = go->AddComponent<Driver>();
    animator->SetController("Door");
    RunFor(0.2);

    double playedAt = -1, endedAt = -1;
    animator->stateEnded.AddListener([&](const std::string& s) {
      if (s == "close") endedAt = engine().clock().time();
    });
    driver->at = engine().clock().time() + 0.1;
    driver->action = [&] {
      playedAt = engine().clock().time();
      animator->Play("close");
    };
    RunFor(1.0);
    ASSERT_GE(playedAt, 0);
    EXPECT_NEAR(endedAt - playedAt, 0.35, 1e-9);
    EXPECT_EQ(animator->ClipLength("close"), 0.35);
    // The listener and the action hold references to this round's locals, so the object must go
    // before they do.
    engine().DestroyImmediate(go);
  }
}

TEST_F(AnimatorTest, AClipMissingFromTheTableLastsNothingAndWarnsOnce) {
  auto* animator = engine().CreateGameObject("panel")->AddComponent<Animator>();
  animator->SetController("Door");
  int ended = 0;
  animator->stateEnded.AddListener([&](const std::string& s) { ended += s == "wobble"; });
  Frame();
  animator->Play("wobble");
  EXPECT_EQ(animator->GetCurrentStateInfo().length, 0);
  EXPECT_TRUE(LogContains("clip 'wobble' of controller 'Door' is not in the timing table"));
  EXPECT_EQ(animator->ClipLength("wobble"), 0);
  Frame();
  EXPECT_EQ(ended, 1);
  log_->Clear();
  // wobble is still the current state, so only the explicit start time makes Play enter it again.
  // The cleared log then shows that the second entry brings no second warning.
  animator->Play("wobble", 0.0f);
  EXPECT_FALSE(LogContains("wobble"));
  Frame();
  EXPECT_EQ(ended, 2);
}

TEST_F(AnimatorTest, ClipsAreListedInTableOrderAndPlayRestartsOnlyWhenAsked) {
  auto* animator = engine().CreateGameObject("door")->AddComponent<Animator>();
  animator->SetController("Door");
  std::vector<std::string> names;
  for (const ClipTiming& c : animator->clips()) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"open", "close", "idle", "slam"}));
  Frame();  // Start enters the first state
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("open"));
  RunFor(0.25);
  animator->Play("open");  // already playing: keeps going
  EXPECT_NEAR(animator->GetCurrentStateInfo().time, 0.25, 1e-9);
  animator->Play("open", 0.0f);
  EXPECT_EQ(animator->GetCurrentStateInfo().time, 0);
  animator->Play("idle");
  // idle is 1 s long, so a normalizedTime of 2.5 means two and a half rounds: it keeps counting
  // over loops and does not wrap to 0.5.
  RunFor(2.5);
  EXPECT_TRUE(animator->GetCurrentStateInfo().loop);
  EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 2.5, 1e-6);
}

TEST_F(AnimatorTest, ParametersDriveTransitionsWithCrossFades) {
  auto c = std::make_shared<AnimatorController>("Door");
  c->AddState("idle");
  c->AddState("open");
  c->AddState("slam");
  c->AddTransition("idle", "open").When(Condition::If, "push");
  // An exit time is counted in clip lengths: 1 means 0.5 s into open, after which idle fades in
  // over 0.2 s.
  c->AddTransition("open", "idle").AtExitTime(1).Fade(0.2f);
  // Both conditions must hold together: a force of 9 passes the limit of 5 but does nothing until
  // locked is set too.
  c->AddAnyStateTransition("slam")
      .When(Condition::Greater, "force", 5)
      .When(Condition::If, "locked");
  auto* animator = engine().CreateGameObject("door")->AddComponent<Animator>();
  animator->SetController(c);
  std::vector<std::string> entered;
  animator->stateEntered.AddListener([&](const std::string& s) { entered.push_back(s); });
  Frame();
  EXPECT_EQ(entered, (std::vector<std::string>{"idle"}));

  animator->SetTrigger("push");
  Frame();
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("open"));
  RunFor(0.5);  // open ends; the exit-time transition fades back to idle
  EXPECT_TRUE(animator->IsInTransition());
  ASSERT_TRUE(animator->GetNextStateInfo());
  EXPECT_EQ(animator->GetNextStateInfo()->name, "idle");
  RunFor(0.25);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle"));
  // The trigger was used up: idle stays.
  RunFor(0.1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle"));

  animator->SetInteger("force", 9);
  RunFor(0.1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("idle"));  // locked is still off
  animator->SetBool("locked", true);
  Frame();
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("slam"));
  EXPECT_EQ(entered, (std::vector<std::string>{"idle", "open", "idle", "slam"}));
}

// The update count shows whether the animator is visited each frame. It drops by one when open has
// ended and only a trigger can move it, and rises again when a state has to be timed.
TEST_F(AnimatorTest, AnAnimatorWithNothingToDoLeavesTheFramePassAndAnyChangeBringsItBack) {
  auto c = std::make_shared<AnimatorController>("Door");
  c->AddState("open");
  c->AddState("slam");
  c->AddTransition("open", "slam").When(Condition::If, "push");
  // Two lengths of slam, 2 x 0.3 s, put the return to open 0.6 s after slam was entered.
  c->AddTransition("slam", "open").AtExitTime(2);  // waits beyond the clip's end
  GameObject* go = engine().CreateGameObject("door");
  auto* driver = go->AddComponent<Driver>();  // updates before the animator
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(c);
  std::vector<std::pair<std::string, double>> entered;
  animator->stateEntered.AddListener(
      [&](const std::string& s) { entered.emplace_back(s, engine().clock().time()); });
  Frame();
  const std::size_t busy = engine().tree().updateCount();
  RunFor(0.6);  // open (0.5 s) has ended; only the trigger can move it now
  EXPECT_EQ(engine().tree().updateCount(), busy - 1);
  // State time stays right off the pass: 0.6 s of a 0.5 s clip gives a normalizedTime of about
  // 1.2.
  EXPECT_NEAR(animator->GetCurrentStateInfo().time, 0.6, 1e-9);
  EXPECT_GT(animator->GetCurrentStateInfo().normalizedTime, 1);

  // Set from an earlier update of the frame: taken in that same frame, as
  // when it is visited every frame.
  double pushedAt = -1;
  driver->at = engine().clock().time() + 0.25;
  driver->action = [&] {
    pushedAt = engine().clock().time();
    animator->SetTrigger("push");
  };
  RunFor(0.5);
  ASSERT_EQ(entered.size(), 2u);
  EXPECT_EQ(entered[1].first, "slam");
  // Exact equality works because both times are read from the clock within one frame; an entry one
  // frame later would differ.
  EXPECT_EQ(entered[1].second, pushedAt);
  // Slam waits for its exit time, so it stays on the pass until it goes.
  EXPECT_EQ(engine().tree().updateCount(), busy);
  RunFor(0.5);
  ASSERT_EQ(entered.size(), 3u);
  EXPECT_EQ(entered[2].first, "open");
  EXPECT_NEAR(entered[2].second - pushedAt, 0.6, 1e-9);
  // open was entered about 0.15 s before this point, so another 0.6 s takes it past its 0.5 s end
  // and off the pass again.
  RunFor(0.6);
  EXPECT_EQ(engine().tree().updateCount(), busy - 1);
  // A state played while idle counts from the next frame, as ever.
  animator->Play("slam");
  EXPECT_EQ(animator->GetCurrentStateInfo().time, 0);
  Frame();
  EXPECT_NEAR(animator->GetCurrentStateInfo().time, engine().clock().deltaTime(), 1e-12);
  EXPECT_EQ(engine().tree().updateCount(), busy);
}

TEST_F(AnimatorTest, AnIdleStateStandsStillWhileItsObjectIsInactive) {
  auto c = std::make_shared<AnimatorController>("Door");
  c->AddState("open");
  c->AddState("slam");
  c->AddTransition("open", "slam").When(Condition::If, "push");
  GameObject* go = engine().CreateGameObject("door");
  auto* animator = go->AddComponent<Animator>();
  animator->SetController(c);
  Frame();
  const std::size_t busy = engine().tree().updateCount();
  RunFor(0.6);  // open has ended: idle, off the pass
  ASSERT_EQ(engine().tree().updateCount(), busy - 1);
  const double before = animator->GetCurrentStateInfo().time;

  // Hidden for a second: the idle state's time stands still, as a running one's does.
  go->SetActive(false);
  RunFor(1.0);
  EXPECT_NEAR(animator->GetCurrentStateInfo().time, before, 1e-9);
  go->SetActive(true);
  RunFor(0.2);
  EXPECT_NEAR(animator->GetCurrentStateInfo().time, before + 0.2, 1e-9);
  EXPECT_EQ(engine().tree().updateCount(), busy - 1);

  // A change made while hidden is taken once the object shows again.
  go->SetActive(false);
  RunFor(0.3);
  animator->SetTrigger("push");
  EXPECT_NEAR(animator->GetCurrentStateInfo().time, before + 0.2, 1e-9);
  go->SetActive(true);
  RunFor(0.1);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("slam"));
}

// Each case looks for its text anywhere in the message, so the wording around it may change, but
// the path down to the list index must stay.
TEST(AnimationTimingsTest, BrokenTablesAreRefusedWithThePathOfTheFault) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {"{", "not valid JSON"},
      {R"({"controllers": {"Panel": [{"clip": "close"}]}})",
       "controllers.Panel[0].length: missing"},
      {R"({"controllers": {"Panel": [{"clip": "close", "length": -1}]}})",
       "controllers.Panel[0].length: not a length"},
      {R"({"controllers": {"Panel": [{"clip": "", "length": 1}]}})", "controllers.Panel[0].clip"},
      {R"({"skeletons": {"Clouds": {"animations": 3}}})",
       "skeletons.Clouds.animations: not a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(AnimationTimings::Parse(c.json, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Depends on the contents of the table at the default path: renaming Panel's close clip or
// changing the number of Clouds animations breaks it.
TEST(AnimationTimingsTest, TheShippedTableLoads) {
  std::string error;
  auto t = AnimationTimings::Load(AnimationTimings::DefaultPath(), &error);
  ASSERT_TRUE(t) << error;
  EXPECT_TRUE(t->Clip("Panel", "close"));
  ASSERT_TRUE(t->Skeleton("Clouds"));
  EXPECT_EQ(t->Skeleton("Clouds")->animations.size(), 3u);
}

/*
 * Drives tweens, sequences, curves and eases and compares values and callback times with results
 * worked out by hand. A tween starts by itself once made and is advanced by the engine's frames,
 * so a test sets its ease, delay and callbacks right after making it and then runs the clock.
 * Appending or joining a tween to a Sequence makes its start depend on the items before it. Curves
 * and eases are evaluated directly, without an engine.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/TweenRunner.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::anim;

namespace {

class TweenTest : public testsupport::EngineFixture {
 protected:
  GameObject* Object() { return engine().CreateGameObject("o"); }
  double Now() { return engine().clock().time(); }
};

}  // namespace

TEST_F(TweenTest, ATweenWaitsItsDelayThenEasesToTheEndAndCompletesOnce) {
  GameObject* o = Object();
  o->transform().localPosition = {0, 0, 0};
  const double made = Now();
  double completedAt = -1;
  int completions = 0;
  auto t = MoveLocalTo(&o->transform(), {100, 0, 0}, 1.0);
  t->SetEase(Ease::Linear).SetDelay(0.5).OnComplete([&] {
    completedAt = Now();
    ++completions;
  });
  RunFor(0.5);
  // The 0.5 s so far were all delay. After the next 0.5 s the linear move is halfway, at 50 of
  // 100, and it completes 1.5 s after it was made.
  EXPECT_EQ(o->transform().localPosition.x, 0);
  RunFor(0.5);
  EXPECT_NEAR(o->transform().localPosition.x, 50, 1e-3);
  RunFor(2);
  EXPECT_EQ(o->transform().localPosition.x, 100);
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(completedAt - made, 1.5, 1e-9);
  EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, SequenceRunsItsItemsOnOneTimeline) {
  GameObject* o = Object();
  std::vector<std::pair<std::string, double>> log;
  const double start = Now();
  // what is copied because the parameter is gone once note returns, while log and start outlive
  // the callbacks and are taken by reference.
  auto note = [&](const char* what) { return [&, what] { log.push_back({what, Now() - start}); }; };
  auto seq = MakeSequence();
  auto a = ScaleTo(&o->transform(), 2.0f, 0.5);
  a->OnComplete(note("a"));
  auto b = RotateTo(&o->transform(), 90, 0.25);
  b->OnComplete(note("b"));
  // a and b both start at 0, and the longer one, a, ends that step at 0.5 s. The interval moves
  // the callback to 0.75 s, and c runs from there to 1.0 s, where its own callback comes before
  // the sequence's.
  seq->Append(a).Join(b).AppendInterval(0.25).AppendCallback(note("callback"));
  auto c = MoveLocalTo(&o->transform(), {10, 0, 0}, 0.25);
  c->OnComplete(note("c"));
  seq->Append(c);
  seq->OnComplete(note("sequence"));
  EXPECT_DOUBLE_EQ(seq->duration(), 1.0);
  RunFor(2);
  const std::vector<std::pair<std::string, double>> expected{
      {"b", 0.25}, {"a", 0.5}, {"callback", 0.75}, {"c", 1.0}, {"sequence", 1.0}};
  ASSERT_EQ(log.size(), expected.size());
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].first, expected[i].first);
    EXPECT_NEAR(log[i].second, expected[i].second, 1e-9) << log[i].first;
  }
  EXPECT_EQ(o->transform().localScale->x, 2);
  EXPECT_EQ(o->transform().localRotation, 90);
  EXPECT_EQ(o->transform().localPosition.x, 10);
}

TEST_F(TweenTest, KillByTargetStopsOrCompletesOnlyThatObjectsTweens) {
  GameObject* a = Object();
  GameObject* b = Object();
  int completed = 0;
  ScaleTo(&a->transform(), 3.0f, 1)->OnComplete([&] { ++completed; });
  MoveLocalTo(&a->transform(), {5, 0, 0}, 1)->OnComplete([&] { ++completed; });
  auto other = ScaleTo(&b->transform(), 3.0f, 1);
  RunFor(0.5);
  // Kill counts both tweens on a's transform and leaves the values where they are, without
  // callbacks. Called with true, further down, it jumps to the end value and runs OnComplete
  // before it returns.
  EXPECT_EQ(Kill(a), 2);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(IsTweening(a));
  EXPECT_TRUE(IsTweening(b));
  const float frozen = a->transform().localScale->x;
  RunFor(1);
  EXPECT_EQ(a->transform().localScale->x, frozen);

  ScaleTo(&a->transform(), 4.0f, 1)->OnComplete([&] { ++completed; });
  RunFor(0.1);
  EXPECT_EQ(Kill(a, true), 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a->transform().localScale->x, 4);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensAndSequences) {
  GameObject* coin = Object();
  GameObject* other = Object();
  bool completed = false;
  ScaleTo(&coin->transform(), 2.0f, 1)->OnComplete([&] { completed = true; });
  auto seq = MakeSequence();
  seq->Append(ScaleTo(&other->transform(), 2.0f, 0.2))
      .Append(MoveLocalTo(&coin->transform(), {1, 1, 1}, 1));
  // By 0.3 s the item on other is done and the sequence is moving coin, so destroying coin ends
  // the whole sequence. It is then neither active nor complete, which tells a kill from a finish.
  RunFor(0.3);
  engine().Destroy(coin);
  RunFor(2);  // the tweens would touch freed memory if they still ran
  EXPECT_FALSE(completed);
  EXPECT_FALSE(seq->IsActive());
  EXPECT_FALSE(seq->IsComplete());
}

TEST_F(TweenTest, LoopsUnscaledTimeAndUiTargets) {
  GameObject* o = Object();
  auto yoyo = ScaleTo(&o->transform(), 2.0f, 0.5);
  yoyo->SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  RunFor(0.5);
  EXPECT_NEAR(o->transform().localScale->x, 2, 1e-3);
  // One loop up takes 0.5 s and one back down another 0.5 s, so at 1.1 s both loops are done.
  RunFor(0.6);
  EXPECT_NEAR(o->transform().localScale->x, 1, 1e-3);  // back where it started
  EXPECT_TRUE(yoyo->IsComplete());

  engine().clock().SetTimeScale(0);
  GameObject* panel = ui::CreateUiObject(nullptr, "panel");
  auto* group = panel->AddComponent<ui::CanvasGroup>();
  auto* image = ui::CreateImage(panel, "img", Color::White());
  FadeTo(group, 0, 0.3)->SetUnscaled();
  FadeTo(image, 0, 0.3);  // scaled: frozen while the time scale is 0
  ColorTo(image, Color{255, 0, 0, 255}, 0.3)->SetUnscaled();
  RunFor(1);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(image->color->g, 0);
  EXPECT_EQ(image->color->r, 255);
}

TEST(AnimationCurveTest, AutomaticTangentsPassThroughKeysWithoutOvershoot) {
  AnimationCurve c;
  c.AddKey(0, 0);
  c.AddKey(1, 10);
  c.AddKey(2, 4);
  // Added last but sorted in by time, which makes the key at t = 1 index 2 below.
  c.AddKey(0.5f, 2);
  for (const Keyframe& k : c.keys()) EXPECT_FLOAT_EQ(c.Evaluate(k.time), k.value);
  // The peak at t = 1 is flat: nothing between the keys rises above it.
  for (float t = 0; t <= 2; t += 0.01f) EXPECT_LE(c.Evaluate(t), 10.0001f) << t;
  EXPECT_NEAR(c.keys()[2].outTangent, 0, 1e-6);
  // Monotone keys give a monotone curve.
  for (float t = 0; t < 0.99f; t += 0.01f) EXPECT_LE(c.Evaluate(t), c.Evaluate(t + 0.01f)) << t;
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 4);
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 1);
  EXPECT_NEAR(line.Evaluate(0.5f), 0.25f, 1e-6);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // The range relies on InOutBounce being the last enumerator; an ease added after it would not be
  // tested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 0), 0, 1e-5) << e;
    EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1), 1, 1e-5) << e;
  }
}

/*
 * Runs particle effects and skeleton animations frame by frame on bare UI objects and checks when
 * they finish. The fixture installs a timing table for one skeleton, Clouds, before each test and
 * removes it afterwards, so animation durations come from there, while particle effects carry
 * their own times. Events are counted through listeners, and their moments are read from the
 * engine's clock.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationTimings.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Widgets.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::anim;

namespace {

class ParticleSkeletonTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    auto t = AnimationTimings::Parse(R"({"skeletons": {"Clouds": {"skins": ["default", "night"],
        "animations": [{"name": "open", "duration": 0.8}, {"name": "idle", "duration": 2.0},
                       {"name": "close", "duration": 1.0}]}}})",
                                     &error);
    ASSERT_TRUE(t) << error;
    AnimationTimings::SetCurrent(std::make_shared<AnimationTimings>(*t));
  }
  void TearDown() override {
    AnimationTimings::SetCurrent(nullptr);
    EngineFixture::TearDown();
  }
  template <typename T>
  T* Make() {
    return ui::CreateUiObject(nullptr, "fx")->AddComponent<T>();
  }
  double Now() { return engine().clock().time(); }
};

}  // namespace

TEST_F(ParticleSkeletonTest, ABurstPlaysItsDurationThenStopsOnceItsParticlesDie) {
  auto* fx = Make<ParticleEffect>();
  fx->duration = 0.5;
  fx->startLifetime = 0.4f;
  int stops = 0;
  fx->stopped.AddListener([&] { ++stops; });
  fx->Play();
  EXPECT_EQ(fx->particleCount(), 20);
  RunFor(0.45);
  EXPECT_TRUE(fx->isEmitting());
  RunFor(0.1);
  EXPECT_FALSE(fx->isEmitting());
  // Playing lasts longer than emitting: a particle born as emission ends at 0.5 s lives 0.4 s
  // more, so the effect stops by about 0.9 s, well within this run.
  RunFor(1.0);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(stops, 1);

  // Looping keeps bursting until stopped; Stop(true) clears at once.
  fx->loop = true;
  fx->Play();
  RunFor(3);
  EXPECT_TRUE(fx->isPlaying());
  fx->Stop(true);
  EXPECT_FALSE(fx->isPlaying());
  // Six rounds of 0.5 s passed without a stopped event; the one added here comes from inside Stop,
  // before another frame.
  EXPECT_EQ(stops, 2);
}

TEST_F(ParticleSkeletonTest, BurstsReplayTheSameWithTheSameSeedAndLeaveTheGameRandomAlone) {
  auto* a = Make<ParticleEffect>();
  auto* b = Make<ParticleEffect>();
  a->emissionRate = b->emissionRate = 30;
  // Draws from a copy of the engine's generator, so looking at its next number does not use it up.
  const uint64_t before = Random(engine().random()).NextU64();
  a->Play();
  b->Play();
  RunFor(0.3);
  EXPECT_EQ(a->particleCount(), b->particleCount());
  EXPECT_GT(a->particleCount(), 20);
  EXPECT_EQ(Random(engine().random()).NextU64(), before);
}

TEST_F(ParticleSkeletonTest, TracksCompleteAtTheirDurationsAndQueueTheNextAnimation) {
  auto* clouds = Make<SkeletonAnimation>();
  clouds->SetSkeleton("Clouds");
  const double start = Now();
  std::vector<std::pair<std::string, double>> completions;
  clouds->complete.AddListener([&](TrackEntry& e) {
    completions.push_back({e.animation, Now() - start});
  });
  auto open = clouds->SetAnimation(0, "open", false);
  clouds->AddAnimation(0, "idle", true);
  RunFor(5.0);
  ASSERT_GE(completions.size(), 3u);
  EXPECT_EQ(completions[0].first, "open");
  EXPECT_NEAR(completions[0].second, 0.8, 1e-9);
  EXPECT_EQ(completions[1].first, "idle");
  // idle starts on the frame after open completes, which adds 1/60 s: 0.8 + 0.0167 + 2.0 is about
  // 2.817 s. Its next round follows without such a gap, at about 4.817 s, just inside the 5 s run.
  EXPECT_NEAR(completions[1].second, 0.8 + 1.0 / 60 + 2.0, 1e-9);
  EXPECT_NEAR(completions[2].second - completions[1].second, 2.0, 1e-9);
  EXPECT_EQ(clouds->GetCurrent(0)->animation, "idle");
  EXPECT_EQ(open->completions, 1);

  int ended = 0;
  clouds->end.AddListener([&](TrackEntry&) { ++ended; });
  clouds->SetAnimation(0, "close", false);
  EXPECT_EQ(ended, 1);  // idle was replaced
  clouds->ClearTrack(0);
  EXPECT_EQ(ended, 2);
  EXPECT_FALSE(clouds->GetCurrent(0));
}

TEST_F(ParticleSkeletonTest, MissingAnimationsAndSkinsAreWarnedAndHarmless) {
  auto* raid = Make<SkeletonAnimation>();
  raid->SetSkeleton("Clouds");
  int done = 0;
  // The listener is added after SetAnimation and is still called, because an animation missing
  // from the table completes on the next frame and not inside the call.
  raid->SetAnimation(1, "thunder", false)->onComplete.AddListener([&](TrackEntry&) { ++done; });
  EXPECT_TRUE(LogContains("animation 'thunder' of skeleton 'Clouds' is not in the timing table"));
  Frame();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(raid->SetSkin("night"));
  EXPECT_FALSE(raid->SetSkin("winter"));
  EXPECT_EQ(raid->skin(), "night");
}

// The cloud curtain: what each kind shows and when, and a close or a reopen
// that comes while the other is still under way.

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/ui/Transitions/TransitionPanelBuild.h"
#include "game/ui/Transitions/TransitionPanelManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using game::TransitionType;

// Runs the closing routine, as the scene switcher does on its own component.
class Caller : public engine::Component {};

// Builds the real panel under a bare root object and runs one frame before each test. The closing
// coroutine runs on a separate component, so it does not depend on the panel's own object to keep
// it going.
class TransitionTest : public testsupport::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject* root = engine().CreateGameObject("Ui");
    transitions = game::BuildTransitionPanelManager(*engine().scenes().GetActiveScene(), root);
    caller = engine().CreateGameObject("Caller")->AddComponent<Caller>();
    Frame();
  }

  // Names the animation on track 0 and marks a looping one, so a one-shot and a loop of the same
  // name differ; an empty track gives "".
  std::string Clouds() {
    auto entry = transitions->cloudSkeleton->GetCurrent(0);
    return entry ? entry->animation + (entry->loop ? " (loop)" : "") : "";
  }
  // Asks for activeInHierarchy, so an object under a hidden parent counts as hidden even if it is
  // itself active.
  bool Shown(engine::GameObject* object) { return object->activeInHierarchy(); }
  bool Shown(engine::Component* widget) { return Shown(&widget->gameObject()); }
  std::string Stars() { return transitions->starsParticles->GetCurrentStateInfo().name; }
  void Close() { caller->StartCoroutine(transitions->ClosePanelIE()); }

  game::TransitionPanelManager* transitions = nullptr;
  Caller* caller = nullptr;
};

TEST_F(TransitionTest, BackFromARaidShowsTheCloudsOnly) {
  transitions->OpenCloudTransition(TransitionType::BackFromRaid, "");
  EXPECT_TRUE(transitions->IsCovering());
  EXPECT_EQ(Clouds(), "open");
  EXPECT_FALSE(Shown(transitions->trainTileAnimatorSkeleton));
  EXPECT_EQ(Stars(), "noParticle");
  // The checks at 0.75 s and 0.85 s bracket the change from the opening animation to the idle loop
  // at 0.8 s.
  RunFor(0.75);
  EXPECT_EQ(Clouds(), "open");
  RunFor(0.1);
  EXPECT_EQ(Clouds(), "idle (loop)") << "0.8 s after the open";
  // Reaches 2.85 s, well past the 1.5 s at which the other kinds bring up their picture.
  RunFor(2);
  for (engine::GameObject* picture :
       {transitions->shutdownPicture, transitions->heistPicture, transitions->megaHeistPicture})
    EXPECT_FALSE(Shown(picture));
}

TEST_F(TransitionTest, AMegaHeistShowsItsStarsAtTheFrameEndAndItsPictureOneAndAHalfSecondsIn) {
  // The graphic, the avatar and the matching image are set inside the call; only the stars and the
  // picture come later.
  transitions->OpenCloudTransition(TransitionType::MegaHeist, "avatars/avatar_04");
  EXPECT_TRUE(Shown(transitions->trainTileAnimatorSkeleton));
  EXPECT_EQ(transitions->trainTileAnimatorSkeleton->GetCurrent(0)->animation, "megaHeist");
  EXPECT_EQ(transitions->shownAvatarSprite, "avatars/avatar_04");
  EXPECT_TRUE(Shown(transitions->megaHeistImage));
  EXPECT_FALSE(Shown(transitions->heistImage));
  EXPECT_FALSE(Shown(transitions->shutdownImage));
  EXPECT_EQ(Stars(), "noParticle");
  Frame();
  EXPECT_EQ(Stars(), "particle") << "from the end of the first frame";
  // Just under 1.5 s after the open; the 0.15 s that follow carry it past that point.
  RunFor(1.4);
  EXPECT_FALSE(Shown(transitions->megaHeistPicture));
  RunFor(0.15);
  EXPECT_TRUE(Shown(transitions->megaHeistPicture));
  EXPECT_FALSE(Shown(transitions->heistPicture));
  EXPECT_FALSE(Shown(transitions->shutdownPicture));

  // The next open starts from the reset state.
  transitions->OpenCloudTransition(TransitionType::Shutdown, "avatars/avatar_15");
  EXPECT_FALSE(Shown(transitions->megaHeistPicture));
  EXPECT_EQ(Stars(), "noParticle");
  EXPECT_TRUE(Shown(transitions->shutdownImage));
  RunFor(1.6);
  EXPECT_TRUE(Shown(transitions->shutdownPicture));
  EXPECT_EQ(Stars(), "noParticle") << "stars are the mega heist's only";
}

TEST_F(TransitionTest, AClosingRightAfterTheOpenIsNotUndoneByTheIdleLoop) {
  transitions->OpenCloudTransition(TransitionType::Shutdown, "avatars/avatar_15");
  Frame();
  Close();
  EXPECT_EQ(Clouds(), "close") << "at once";
  // Passes the 0.8 s mark at which the open would have switched to its idle loop and overwritten
  // the closing animation.
  RunFor(0.85);
  EXPECT_EQ(Clouds(), "close") << "the pending idle was cancelled";
  EXPECT_TRUE(transitions->IsCovering());
  // Now 1.05 s after the close began, just past the 1 s at which the curtain is hidden.
  RunFor(0.2);
  EXPECT_FALSE(transitions->IsCovering()) << "1 s after the close began";
  EXPECT_TRUE(transitions->trainTileAnimatorSkeleton->gameObject().activeSelf())
      << "the raid graphic stays until the next open";
}

TEST_F(TransitionTest, AnOpenDuringACloseKeepsTheScreenCovered) {
  transitions->OpenCloudTransition(TransitionType::BackFromRaid, "");
  RunFor(1);
  Close();
  // The close is half done here, with its hide due in another 0.5 s.
  RunFor(0.5);
  transitions->OpenCloudTransition(TransitionType::Heist, "avatars/avatar_04");
  // This is 1.1 s after the close began, so its hide would have happened by now, yet only 0.6 s
  // after the reopen, so the clouds are still opening.
  RunFor(0.6);
  EXPECT_TRUE(transitions->IsCovering()) << "the earlier close's hide does not happen";
  EXPECT_EQ(Clouds(), "open");
  RunFor(0.3);
  EXPECT_EQ(Clouds(), "idle (loop)");
  // Cancelling the earlier close must not block a new one, which again hides the curtain after 1
  // s.
  Close();
  RunFor(1.05);
  EXPECT_FALSE(transitions->IsCovering());
}

}  // namespace

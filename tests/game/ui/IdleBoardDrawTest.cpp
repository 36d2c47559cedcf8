// The board left alone, drawn as the window draws it (a frame with nothing
// marked changed is left out): once settled, most frames mark nothing,
// though the sky behind the board keeps turning, and what the output shows
// at a frame left out is what drawing that frame whole gives.

#include "engine/image/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ServicePanels/SkyboxMovment.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

class IdleBoardDrawTest : public GameWorld {
 protected:
  bool Draws() const override { return true; }

  // A frame as the window takes it; true when it was drawn.
  bool Show() {
    if (!ui_->ChangedSinceDraw() && !renderer_->NeedsFrame()) return false;
    renderer_->BeginFrame({18, 22, 28, 255});
    ui_->Draw(*renderer_);
    renderer_->EndFrame();
    return true;
  }
  engine::RgbaImage WholeRedraw() {
    auto fresh = engine::Renderer::Create({});
    fresh->BeginFrame({18, 22, 28, 255});
    ui_->Draw(*fresh);
    fresh->EndFrame();
    return fresh->ReadPixels();
  }
};

TEST_F(IdleBoardDrawTest, ASettledIdleBoardLeavesOutMostFramesAndShowsWhatAWholeDrawGives) {
  StartGame();
  auto* sky = engine().FindObjectOfType<game::SkyboxMovment>();
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(sky->sky, nullptr);
  for (int i = 0; i < 60 * 5; ++i) {
    Frame();
    Show();
  }
  const float skyBefore = sky->sky->anchoredPosition->x;
  constexpr int kFrames = 60 * 4;
  int drawn = 0, compared = 0, nextCompare = 0;
  for (int i = 0; i < kFrames; ++i) {
    Frame();
    if (Show()) {
      ++drawn;
    } else if (i >= nextCompare) {
      // The sky moved since the output was drawn: not onto other pixels.
      ++compared;
      nextCompare = i + 20;
      EXPECT_TRUE(renderer_->ReadPixels() == WholeRedraw()) << "frame " << i;
    }
  }
  EXPECT_GT(skyBefore - sky->sky->anchoredPosition->x, 5.0f) << "the sky turned meanwhile";
  // What really changes: the figures strolling (a few steps a second), the
  // free-dice countdown (once a second) and the sky landing on the next pixel
  // (1.5 times a second).
  EXPECT_LT(drawn, kFrames / 5) << drawn << " of " << kFrames << " frames drawn";
  EXPECT_GT(compared, 5);
}

}  // namespace
}  // namespace gametest

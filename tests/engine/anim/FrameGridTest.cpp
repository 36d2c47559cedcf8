#include <gtest/gtest.h>

#include "engine/anim/FrameGrid.h"

TEST(FrameGridTest, CallersOfOneRateStepOnTheSameFramesWhateverTheirPhase) {
  // Two pictures that started at different moments, checked every 60th of
  // a second for two seconds: both step 12 times a second, on the same frames.
  double a = 0, b = 0.37;
  int steps = 0, together = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const double now = 0.5 + frame / 60.0;
    const bool da = engine::anim::DueOnFrameGrid(now, 12, a);
    const bool db = now >= 0.9 && engine::anim::DueOnFrameGrid(now, 12, b);
    steps += da ? 1 : 0;
    together += da && db ? 1 : 0;
    if (now >= 0.95) {
      EXPECT_EQ(da, db) << frame;
    }
  }
  EXPECT_GE(steps, 24);
  EXPECT_LE(steps, 25);
  EXPECT_GE(together, 18);
}

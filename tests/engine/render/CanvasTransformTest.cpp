#include <gtest/gtest.h>

#include "engine/render/CanvasTransform.h"

namespace engine {
namespace {

struct LetterboxCase {
  int outputWidth, outputHeight;
  float scale;
  Rect viewport;
};

TEST(CanvasTransformTest, FitsThePortraitCanvasWithBars) {
  const LetterboxCase cases[] = {
      {1080, 1920, 1.0f, {0, 0, 1080, 1920}},  // the reference size
      {540, 960, 0.5f, {0, 0, 540, 960}},      // the default window
      {1000, 960, 0.5f, {230, 0, 540, 960}},   // too wide: bars left and right
      {540, 1200, 0.5f, {0, 120, 540, 960}},   // too tall: bars top and bottom
      {2160, 3840, 2.0f, {0, 0, 2160, 3840}},  // larger than the canvas
  };
  for (const LetterboxCase& c : cases) {
    CanvasTransform t;
    t.SetOutputSize(c.outputWidth, c.outputHeight);
    EXPECT_FLOAT_EQ(t.scale(), c.scale) << c.outputWidth << "x" << c.outputHeight;
    EXPECT_EQ(t.viewport(), c.viewport) << c.outputWidth << "x" << c.outputHeight;
  }
}

TEST(CanvasTransformTest, PointsRoundTripAndBarsAreOffCanvas) {
  CanvasTransform t;
  t.SetOutputSize(1000, 960);
  const Vector2 canvasPoints[] = {{0, 0}, {1080, 1920}, {540, 960}, {12.5f, 1700}};
  for (Vector2 p : canvasPoints) {
    Vector2 back = t.OutputToCanvas(t.CanvasToOutput(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  // The canvas centre is the output centre; a click on a bar maps outside.
  EXPECT_EQ(t.CanvasToOutput(Vector2{540, 960}), (Vector2{500, 480}));
  EXPECT_FALSE(t.OnCanvas({100, 480}));
  EXPECT_TRUE(t.OnCanvas({500, 480}));
  EXPECT_LT(t.OutputToCanvas(Vector2{100, 480}).x, 0);
}

TEST(CanvasTransformTest, DegenerateOutputSizesStayFinite) {
  CanvasTransform t;
  t.SetOutputSize(0, -5);
  EXPECT_GT(t.scale(), 0);
  Vector2 p = t.OutputToCanvas(Vector2{0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace engine

// The round 500 x 500 picture made of a photo: scale, centre crop, disc.

#include <gtest/gtest.h>

#include "game/core/GamePlay/Pictures/PicturePipeline.h"

namespace game {
namespace {

// Every row painted with its own index in red (bottom row 0, as the crop
// offsets count), green for the column.
engine::RgbaImage Gradient(int width, int height) {
  engine::RgbaImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Set(
          x, height - 1 - y,
          engine::Color{static_cast<uint8_t>(y * 255 / (height - 1 > 0 ? height - 1 : 1)),
                        static_cast<uint8_t>(x * 255 / (width - 1 > 0 ? width - 1 : 1)), 0, 255});
  return image;
}

TEST(PicturePipelineTest, APortraitPhotoBecomesTheMiddleDiscOfItsScaledCopy) {
  const engine::RgbaImage photo = Gradient(1000, 2000);
  const engine::RgbaImage scaled = PicturePipeline::ScaleTexture(photo, 500, 1000);
  ASSERT_EQ(scaled.width, 500);
  ASSERT_EQ(scaled.height, 1000);
  const engine::RgbaImage cropped = PicturePipeline::CropTexture(scaled, {500, 500});
  ASSERT_EQ(cropped.width, 500);
  ASSERT_EQ(cropped.height, 500);
  // The crop is rows 250 to 749 of the scaled copy (counted from the bottom).
  EXPECT_EQ(cropped.At(10, 499), scaled.At(10, 1000 - 1 - 250));
  EXPECT_EQ(cropped.At(10, 0), scaled.At(10, 1000 - 1 - 749));

  const engine::RgbaImage round = PicturePipeline::ResizePhoto(photo, {500, 500});
  ASSERT_EQ(round.width, 500);
  ASSERT_EQ(round.height, 500);
  EXPECT_EQ(round, PicturePipeline::RoundCrop(cropped));
  // Corners transparent, the centre and the edge middles kept.
  for (auto [x, y] : {std::pair{0, 0}, {499, 0}, {0, 499}, {499, 499}, {30, 30}})
    EXPECT_EQ(round.At(x, y), engine::Color::Transparent()) << x << "," << y;
  for (auto [x, y] : {std::pair{250, 250}, {250, 5}, {5, 250}, {495, 250}})
    EXPECT_EQ(round.At(x, y).a, 255) << x << "," << y;
}

TEST(PicturePipelineTest, LandscapeCropsFromColumn250AndASmallSquareIsScaledUp) {
  const engine::RgbaImage landscape = Gradient(2000, 1000);
  const engine::RgbaImage scaled = PicturePipeline::ScaleTexture(landscape, 1000, 500);
  const engine::RgbaImage cropped = PicturePipeline::CropTexture(scaled, {500, 500});
  ASSERT_EQ(cropped.width, 500);
  EXPECT_EQ(cropped.At(0, 200), scaled.At(250, 200));
  EXPECT_EQ(cropped.At(499, 200), scaled.At(749, 200));

  const engine::RgbaImage square = Gradient(300, 300);
  const engine::RgbaImage up = PicturePipeline::ResizePhoto(square, {500, 500});
  ASSERT_EQ(up.width, 500);
  ASSERT_EQ(up.height, 500);
  // Scaled up and not cropped: near the bottom edge the bottom rows' red.
  EXPECT_LE(up.At(250, 495).r, 5);
  EXPECT_EQ(up.At(250, 495).a, 255);
  // A crop larger than the picture leaves it unchanged.
  EXPECT_EQ(PicturePipeline::CropTexture(square, {500, 500}), square);
  EXPECT_EQ(PicturePipeline::CropTexture(square, {-1, 10}), square);
}

TEST(PicturePipelineTest, PicturesOfOnePixelScaleWithoutReadingPastTheirEdge) {
  for (auto [w, h] : {std::pair{1, 1}, {1, 40}, {40, 1}}) {
    engine::RgbaImage tiny(w, h, engine::Color{10, 200, 30, 255});
    const engine::RgbaImage round = PicturePipeline::ResizePhoto(tiny, {500, 500});
    ASSERT_EQ(round.width, 500) << w << "x" << h;
    ASSERT_EQ(round.height, 500) << w << "x" << h;
    EXPECT_EQ(round.At(250, 250), (engine::Color{10, 200, 30, 255})) << w << "x" << h;
  }
  EXPECT_TRUE(PicturePipeline::ResizePhoto(engine::RgbaImage{}, {500, 500}).Empty());
}

TEST(PicturePipelineTest, ABlendBetweenTwoColoursIsLinearAndUnclamped) {
  const PicturePipeline::ColorF a{0, 0.5f, 1, 1};
  const PicturePipeline::ColorF b{1, 0.5f, 0, 0};
  const auto mid = PicturePipeline::ColorLerpUnclamped(a, b, 0.25f);
  EXPECT_FLOAT_EQ(mid.r, 0.25f);
  EXPECT_FLOAT_EQ(mid.b, 0.75f);
  EXPECT_FLOAT_EQ(PicturePipeline::ColorLerpUnclamped(a, b, 2).r, 2.0f);
  // Gallery pictures above 2048 on their longer side are scaled down.
  const auto limited = PicturePipeline::LimitSize(engine::RgbaImage(4096, 1024), 2048);
  EXPECT_EQ(limited.width, 2048);
  EXPECT_EQ(limited.height, 512);
}

}  // namespace
}  // namespace game

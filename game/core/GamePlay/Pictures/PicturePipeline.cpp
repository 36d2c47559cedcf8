/*
 * Turns a photo into a round picture by computing on its RGBA bytes one pixel at a time.
 * ResizePhoto is the main path: it works out a scaled size, then runs ScaleTexture, CropTexture
 * and RoundCrop in that order, while LimitSize goes straight to ScaleTexture. The steps share no
 * state and leave their input untouched, handing a new image on to the next. Pixels are reached
 * through Read and Write, which hide the row flip from the arithmetic.
 */
#include "game/core/GamePlay/Pictures/PicturePipeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace game {
namespace {

// Pixel (x, y) with y counted from the bottom row.
PicturePipeline::ColorF Read(const engine::RgbaImage& image, int x, int y) {
  // In a picture 4 rows high, y = 0 comes from stored row 3. Both x and y must already lie inside
  // the picture.
  const uint8_t* p = image.Row(image.height - 1 - y) + static_cast<size_t>(x) * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

uint8_t ToByte(float v) {
  // Rounds to nearest, so 0.5 gives 127.5 and then 128. The clamp comes before the cast, because a
  // value outside 0 to 255 would wrap round in a byte; its bounds are long to match what lround
  // returns.
  return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L));
}

void Write(engine::RgbaImage& image, int x, int y, PicturePipeline::ColorF c) {
  uint8_t* p = image.Row(image.height - 1 - y) + static_cast<size_t>(x) * 4;
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

}  // namespace

PicturePipeline::ColorF PicturePipeline::ColorLerpUnclamped(ColorF color1, ColorF color2,
                                                            float value) {
  // The weight is used as given: from 0.2 to 0.6, a value of 0.25 gives 0.3 and 1.5 runs past the
  // end to 0.8. Alpha is blended like the colours, without weighting them.
  return {color1.r + (color2.r - color1.r) * value, color1.g + (color2.g - color1.g) * value,
          color1.b + (color2.b - color1.b) * value, color1.a + (color2.a - color1.a) * value};
}

engine::RgbaImage PicturePipeline::ScaleTexture(const engine::RgbaImage& texture, int width,
                                                int height) {
  if (texture.Empty() || !texture.Consistent() || width <= 0 || height <= 0) return texture;
  const int W = texture.width;
  const int H = texture.height;
  engine::RgbaImage result(width, height);
  // The step between samples is (H - 1) / height. For a source one pixel high the inner division
  // by zero gives infinity and the step becomes 0, so each output row reads row 0. Across, 5
  // columns scaled to 8 give a step of 0.5, and column 7 samples 3.5, halfway between columns 3
  // and 4.
  const float ratioY = 1.0f / (static_cast<float>(height) / static_cast<float>(H - 1));
  const float ratioX = 1.0f / (static_cast<float>(width) / static_cast<float>(W - 1));
  for (int i = 0; i < height; ++i) {
    const float y = static_cast<float>(i) * ratioY;
    const int y0 = std::min(static_cast<int>(std::floor(y)), H - 1);
    // The neighbour row is clamped: a one-pixel-high source has none.
    const int y1 = std::min(y0 + 1, H - 1);
    for (int j = 0; j < width; ++j) {
      const float x = static_cast<float>(j) * ratioX;
      const int x0 = std::min(static_cast<int>(std::floor(x)), W - 1);
      const int x1 = std::min(x0 + 1, W - 1);
      const ColorF bottom =
          ColorLerpUnclamped(Read(texture, x0, y0), Read(texture, x1, y0), x - x0);
      const ColorF top = ColorLerpUnclamped(Read(texture, x0, y1), Read(texture, x1, y1), x - x0);
      Write(result, j, i, ColorLerpUnclamped(bottom, top, y - y0));
    }
  }
  return result;
}

engine::RgbaImage PicturePipeline::CropTexture(const engine::RgbaImage& texture, Size crop) {
  if (crop.x < 0 || crop.y < 0 || texture.Empty() || !texture.Consistent()) return texture;
  const float W = static_cast<float>(texture.width);
  const float H = static_cast<float>(texture.height);
  const float offX = (W - crop.x) * 0.5f;
  const float offY = (H - crop.y) * 0.5f;
  // A crop larger than the picture makes an offset negative and ends here, so the copy loop below
  // stays inside the source.
  if (crop.x + offX > W || crop.y + offY > H || offX > W || offY > H || offX < 0 || offY < 0)
    return texture;
  const int width = std::min(static_cast<int>(crop.x), texture.width);
  const int height = std::min(static_cast<int>(crop.y), texture.height);
  // An odd margin is rounded down: cutting 500 out of 501 columns gives an offset of 0.5, so
  // columns 0 to 499 are kept.
  const int startX = static_cast<int>(std::floor(offX));
  const int startY = static_cast<int>(std::floor(offY));
  engine::RgbaImage result(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) Write(result, x, y, Read(texture, startX + x, startY + y));
  return result;
}

engine::RgbaImage PicturePipeline::RoundCrop(const engine::RgbaImage& source) {
  engine::RgbaImage result = source;
  if (source.Empty() || !source.Consistent()) return result;
  const int w = source.width;
  const int h = source.height;
  const double radius = std::min(w, h) * 0.5;
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      const double dy = i - h * 0.5;
      const double dx = j - w * 0.5;
      // The comparison is strict and the centre lies at w / 2. At 500 x 500 column 0 of the middle
      // row is exactly 250 away and is cleared, while column 499 is 249 away and stays.
      if (std::sqrt(dy * dy + dx * dx) < radius) continue;
      Write(result, j, i, {});
    }
  }
  return result;
}

engine::RgbaImage PicturePipeline::ResizePhoto(const engine::RgbaImage& picture, Size crop) {
  if (picture.Empty() || !picture.Consistent()) return {};
  const float w = static_cast<float>(picture.width);
  const float h = static_cast<float>(picture.height);
  int width = 0;
  int height = 0;
  // The shorter side takes the crop size and the other follows the proportions, cut to a whole
  // number. With a 500 x 500 crop, an 800 x 600 photo becomes 666 x 500 and then loses 83 columns
  // on either side.
  if (picture.width < picture.height) {
    width = static_cast<int>(crop.x);
    height = static_cast<int>(crop.x * h / w);
  } else {
    width = static_cast<int>(crop.y * w / h);
    height = static_cast<int>(crop.y);
  }
  return RoundCrop(CropTexture(ScaleTexture(picture, width, height), crop));
}

engine::RgbaImage PicturePipeline::LimitSize(const engine::RgbaImage& picture, int maxSide) {
  const int longer = std::max(picture.width, picture.height);
  if (picture.Empty() || longer <= maxSide) return picture;
  const double scale = static_cast<double>(maxSide) / longer;
  // At least one pixel is kept per side: 2048 x 1 limited to 1024 has a scale of 0.5, which would
  // cut the height to 0.
  return ScaleTexture(picture, std::max(1, static_cast<int>(picture.width * scale)),
                      std::max(1, static_cast<int>(picture.height * scale)));
}

}  // namespace game

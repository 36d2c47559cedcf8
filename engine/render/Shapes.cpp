#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Coverage of the pixel centred at (px, py) by a rounded box of half-size
// (hx, hy) and corner radius r centred at the origin; one pixel of smoothing.
float RoundedBoxCoverage(float px, float py, float hx, float hy, float r) {
  float qx = std::abs(px) - (hx - r);
  float qy = std::abs(py) - (hy - r);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  float inside = std::min(std::max(qx, qy), 0.0f);
  float distance = outside + inside - r;  // < 0 inside
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

RgbaImage RoundedBox(int width, int height, float radius, Color color) {
  RgbaImage image(width, height);
  if (image.Empty()) return image;
  float hx = width * 0.5f, hy = height * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min(hx, hy));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float coverage = RoundedBoxCoverage(x + 0.5f - hx, y + 0.5f - hy, hx, hy, r);
      auto alpha = static_cast<uint8_t>(std::lround(coverage * color.a));
      image.Set(x, y, alpha == 0 ? Color::Transparent() : color.WithAlpha(alpha));
    }
  }
  return image;
}

}  // namespace

RgbaImage MakeFilledRectImage(int width, int height, Color color) {
  return RgbaImage(width, height, color);
}

RgbaImage MakeRoundedRectImage(int width, int height, float radius, Color color) {
  return RoundedBox(width, height, radius, color);
}

RgbaImage MakeCircleImage(int diameter, Color color) {
  return RoundedBox(diameter, diameter, diameter * 0.5f, color);
}

}  // namespace engine

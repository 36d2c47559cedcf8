#pragma once
// Plain value types shared by the renderer, the text layer and the widgets.
// Coordinates are reference-canvas pixels (1080x1920, origin top-left, y down)
// unless a function says otherwise.

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// 8-bit RGBA colour, straight (not premultiplied) alpha.
struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color Transparent() { return {0, 0, 0, 0}; }
  // 0xRRGGBBAA.
  static constexpr Color FromRgba(uint32_t rgba) {
    return {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
            static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
  }
  constexpr uint32_t ToRgba() const {
    return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
  }
  constexpr Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

// Axis-aligned rectangle, float coordinates.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  float Left() const { return x; }
  float Top() const { return y; }
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Rect Intersect(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
  }
  bool operator==(const Rect&) const = default;
};

// Integer pixel rectangle (texture sub-rectangles, clip rectangles).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;

  int Right() const { return x + w; }
  int Bottom() const { return y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  PixelRect Intersect(const PixelRect& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
    return {l, t, std::max(0, r - l), std::max(0, b - t)};
  }
  bool operator==(const PixelRect&) const = default;
};

// The size of the portrait reference canvas every layout is authored for.
inline constexpr int kCanvasWidth = 1080;
inline constexpr int kCanvasHeight = 1920;

}  // namespace engine

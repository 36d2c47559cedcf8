#pragma once
// Plain value types shared by the renderer, the text layer and the widgets.
// Coordinates are reference-canvas pixels (1080x1920, origin top-left, y down)
// unless a function says otherwise.

#include <algorithm>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/image/Color.h"

namespace engine {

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

#pragma once
// A 2D affine map from a UI node's local space to canvas pixels:
//   p' = origin + xAxis * p.x + yAxis * p.y
// Canvas y points down, so a positive angle turns clockwise on screen.

#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Types.h"

namespace engine::ui {

struct UiMatrix {
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 origin{};

  static UiMatrix Identity() { return {}; }
  // Translation, then rotation (degrees, counter-clockwise on screen), then scale.
  static UiMatrix Make(Vector2 translation, float degreesCcw, Vector2 scale);

  Vector2 Apply(Vector2 p) const {
    return {origin.x + xAxis.x * p.x + yAxis.x * p.y, origin.y + xAxis.y * p.x + yAxis.y * p.y};
  }
  Vector2 ApplyVector(Vector2 v) const {
    return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y};
  }
  // Canvas point back to local space; nullopt when the map collapses (scale 0).
  std::optional<Vector2> Inverse(Vector2 p) const;
  std::optional<Vector2> InverseVector(Vector2 v) const;
  // this * inner: first `inner`, then this.
  UiMatrix operator*(const UiMatrix& inner) const;

  float scaleX() const { return xAxis.Length(); }
  float scaleY() const { return yAxis.Length(); }
  // Clockwise on screen, degrees.
  float rotationDegrees() const;
  // Axis-aligned bounds of a local rectangle on the canvas.
  Rect Bounds(const Rect& local) const;
};

}  // namespace engine::ui

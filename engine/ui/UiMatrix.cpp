/*
 * Builds, combines and inverts affine maps held as two axis vectors and an origin. Points take the
 * origin in and directions ignore it, so the product maps the inner axes with ApplyVector but the
 * inner origin with Apply. Inverse subtracts the origin and leaves the rest to InverseVector.
 */
#include "engine/ui/UiMatrix.h"

#include <algorithm>
#include <numbers>

namespace engine::ui {

UiMatrix UiMatrix::Make(Vector2 translation, float degreesCcw, Vector2 scale) {
  UiMatrix m;
  m.origin = translation;
  if (degreesCcw == 0) {
    m.xAxis = {scale.x, 0};
    m.yAxis = {0, scale.y};
    return m;
  }
  // Counter-clockwise on screen is a negative angle in y-down coordinates.
  const float r = -degreesCcw * std::numbers::pi_v<float> / 180.0f;
  // For 90 degrees r is -pi/2, so c is about 0 and s is -1: xAxis becomes roughly {0, -scale.x},
  // which points up on screen.
  const float c = std::cos(r), s = std::sin(r);
  m.xAxis = {c * scale.x, s * scale.x};
  m.yAxis = {-s * scale.y, c * scale.y};
  return m;
}

std::optional<Vector2> UiMatrix::Inverse(Vector2 p) const {
  return InverseVector(p - origin);
}

std::optional<Vector2> UiMatrix::InverseVector(Vector2 v) const {
  const float det = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
  // A zero scale on either axis makes the determinant 0, and the division below would give no
  // usable point.
  if (std::abs(det) < 1e-12f) return std::nullopt;
  return Vector2{(yAxis.y * v.x - yAxis.x * v.y) / det, (-xAxis.y * v.x + xAxis.x * v.y) / det};
}

UiMatrix UiMatrix::operator*(const UiMatrix& inner) const {
  UiMatrix m;
  m.xAxis = ApplyVector(inner.xAxis);
  m.yAxis = ApplyVector(inner.yAxis);
  m.origin = Apply(inner.origin);
  return m;
}

float UiMatrix::rotationDegrees() const {
  if (xAxis.y == 0 && xAxis.x >= 0) return 0;
  return std::atan2(xAxis.y, xAxis.x) * 180.0f / std::numbers::pi_v<float>;
}

Rect UiMatrix::Bounds(const Rect& local) const {
  const Vector2 corners[4] = {Apply({local.x, local.y}), Apply({local.Right(), local.y}),
                              Apply({local.x, local.Bottom()}),
                              Apply({local.Right(), local.Bottom()})};
  float l = corners[0].x, r = l, t = corners[0].y, b = t;
  // Once rotated, any corner can be the extreme one, so all four are compared.
  for (const Vector2& c : corners) {
    l = std::min(l, c.x);
    r = std::max(r, c.x);
    t = std::min(t, c.y);
    b = std::max(b, c.y);
  }
  return {l, t, r - l, b - t};
}

}  // namespace engine::ui

/*
 * Turns a matrix and local rectangle into a rotatable canvas target, and does the 8-bit colour
 * arithmetic for tints and fades.
 */
#include "engine/ui/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

DrawPlacement Place(const UiMatrix& m, const Rect& local) {
  DrawPlacement p;
  const float sx = m.scaleX(), sy = m.scaleY();
  const Vector2 origin = m.origin;
  p.target = {origin.x + local.x * sx, origin.y + local.y * sy, local.w * sx, local.h * sy};
  p.rotation = m.rotationDegrees();
  // The local origin as a fraction of the rectangle: x -50 with width 200 gives 0.25. Zero width
  // keeps 0.5, avoiding the division.
  if (local.w != 0) p.pivot.x = -local.x / local.w;
  if (local.h != 0) p.pivot.y = -local.y / local.h;
  return p;
}

Color Multiply(Color a, Color b) {
  auto mul = [](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>((int(x) * int(y) + 127) / 255);
  };
  return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}

Color ScaleAlpha(Color c, float alpha) {
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  return c.WithAlpha(static_cast<uint8_t>(std::lround(c.a * alpha)));
}

}  // namespace engine::ui

/*
 * Scales a fixed canvas by the smaller of the two axis ratios and keeps the resulting scale and
 * viewport, which the mapping methods in both directions then read. SetOutputSize derives both
 * values together, and the constructor calls it so that they agree before the first mapping.
 */
#include "engine/render/CanvasTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

CanvasTransform::CanvasTransform(int canvasWidth, int canvasHeight)
    : canvasWidth_(std::max(1, canvasWidth)), canvasHeight_(std::max(1, canvasHeight)) {
  SetOutputSize(canvasWidth_, canvasHeight_);
}

void CanvasTransform::SetOutputSize(int width, int height) {
  outputWidth_ = std::max(1, width);
  outputHeight_ = std::max(1, height);
  // The clamps above keep this scale positive, so OutputToCanvas can divide by it. A 1080 x 1920
  // canvas in a 1920 x 1080 output gives min(1.78, 0.5625) = 0.5625, a 607.5 x 1080 viewport
  // starting at x = 656.
  scale_ = std::min(static_cast<float>(outputWidth_) / canvasWidth_,
                    static_cast<float>(outputHeight_) / canvasHeight_);
  float w = canvasWidth_ * scale_, h = canvasHeight_ * scale_;
  // Bars start on whole pixels so the canvas edge is crisp.
  viewport_ = {std::floor((outputWidth_ - w) * 0.5f), std::floor((outputHeight_ - h) * 0.5f), w, h};
}

bool CanvasTransform::IsIdentity() const {
  return scale_ == 1.0f && viewport_.x == 0 && viewport_.y == 0;
}

Vector2 CanvasTransform::CanvasToOutput(Vector2 p) const {
  return {viewport_.x + p.x * scale_, viewport_.y + p.y * scale_};
}

Vector2 CanvasTransform::OutputToCanvas(Vector2 p) const {
  return {(p.x - viewport_.x) / scale_, (p.y - viewport_.y) / scale_};
}

Rect CanvasTransform::CanvasToOutput(const Rect& r) const {
  Vector2 o = CanvasToOutput(Vector2{r.x, r.y});
  return {o.x, o.y, r.w * scale_, r.h * scale_};
}

Rect CanvasTransform::OutputToCanvas(const Rect& r) const {
  Vector2 o = OutputToCanvas(Vector2{r.x, r.y});
  return {o.x, o.y, r.w / scale_, r.h / scale_};
}

bool CanvasTransform::OnCanvas(Vector2 outputPoint) const {
  return viewport_.Contains(outputPoint);
}

}  // namespace engine

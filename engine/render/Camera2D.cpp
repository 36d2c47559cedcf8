/*
 * Maps points between world space and the canvas from a centre position, a half-height and a
 * viewport. Both conversions derive their scale from Zoom(), so they stay inverses of each other.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinSize = 1e-4f;
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  return {a.position + (b.position - a.position) * t,
          a.orthographicSize + (b.orthographicSize - a.orthographicSize) * t};
}

Camera2D::Camera2D(Rect viewport, CameraState state) : viewport_(viewport) {
  SetState(state);
}

void Camera2D::SetState(const CameraState& state) {
  state_.position = state.position;
  SetOrthographicSize(state.orthographicSize);
}

void Camera2D::SetOrthographicSize(float size) {
  // The constructor, SetState and SetZoom all pass through this clamp, which keeps Zoom() from
  // dividing by zero.
  state_.orthographicSize = std::max(kMinSize, size);
}

float Camera2D::Zoom() const {
  // The visible height is twice the size: a viewport 1920 high with size 5 shows 10 units at 192
  // pixels each.
  return viewport_.h / (2 * state_.orthographicSize);
}

void Camera2D::SetZoom(float pixelsPerUnit) {
  // Zero or a negative zoom is ignored and the old size stays.
  if (pixelsPerUnit > 0) SetOrthographicSize(viewport_.h / (2 * pixelsPerUnit));
}

Vector2 Camera2D::WorldToScreen(Vector2 world) const {
  const float zoom = Zoom();
  const Vector2 c = viewport_.Center();
  return {c.x + (world.x - state_.position.x) * zoom, c.y - (world.y - state_.position.y) * zoom};
}

Vector2 Camera2D::ScreenToWorld(Vector2 screen) const {
  const float zoom = Zoom();
  const Vector2 c = viewport_.Center();
  return {state_.position.x + (screen.x - c.x) / zoom, state_.position.y - (screen.y - c.y) / zoom};
}

}  // namespace engine

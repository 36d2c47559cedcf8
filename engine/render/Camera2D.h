#pragma once
// The board's camera: an orthographic 2D view of world space shown in a
// viewport of the canvas. World y points up, canvas y points down.

#include "engine/render/Types.h"

namespace engine {

// What a camera looks at: the world point in the middle of the viewport and
// the half-height of the visible world (an orthographic size).
struct CameraState {
  Vector2 position;
  float orthographicSize = 5;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
  bool operator==(const CameraState&) const = default;
};

class Camera2D {
 public:
  explicit Camera2D(Rect viewport = {0, 0, kCanvasWidth, kCanvasHeight}, CameraState state = {});

  const Rect& viewport() const { return viewport_; }
  void SetViewport(const Rect& viewport) { viewport_ = viewport; }
  const CameraState& state() const { return state_; }
  void SetState(const CameraState& state);

  Vector2 position() const { return state_.position; }
  void SetPosition(Vector2 p) { state_.position = p; }
  float orthographicSize() const { return state_.orthographicSize; }
  // Clamped to a small positive value so conversions stay finite.
  void SetOrthographicSize(float size);
  // Canvas pixels per world unit.
  float Zoom() const;
  void SetZoom(float pixelsPerUnit);

  Vector2 WorldToScreen(Vector2 world) const;
  Vector2 ScreenToWorld(Vector2 screen) const;

 private:
  Rect viewport_;
  CameraState state_;
};

}  // namespace engine

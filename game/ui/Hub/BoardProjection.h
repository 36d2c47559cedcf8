#pragma once
// Where a point of the board's world shows on the screen (the 1080x1920
// canvas) through the board camera, as the board view draws it: the world
// is laid out in canvas pixels around the board's centre, and a camera of
// orthographic size `referenceSize` at the origin shows it as built; a
// smaller size shows it larger (about the board's centre) and the camera's
// position (in units of kPixelsPerUnit pixels, y up) moves it.
//
//   BoardProjection projection{ui->defaultZoom, ui->cameraBrain.output()};
//   engine::Vector2 onScreen = projection.ToScreen(tile->GetTileCenter()->position());

#include "engine/core/Math.h"
#include "engine/render/CameraRig.h"

namespace game {

struct BoardProjection {
  // Where the board's centre (the world origin) lies on the canvas as built.
  static constexpr engine::Vector2 kBoardCentre{540, 880};
  // Canvas pixels per unit of the camera's position at `referenceSize`.
  static constexpr float kPixelsPerUnit = 100;

  float referenceSize = 3.81f;
  engine::CameraState camera{{0, 0}, 3.81f};

  // The board's zoom about its centre, and its shift on the canvas.
  float Scale() const {
    return camera.orthographicSize > 0 ? referenceSize / camera.orthographicSize : 1.0f;
  }
  engine::Vector2 Shift() const {
    const float scale = Scale();
    // The camera's y points up, the canvas's down.
    return {-camera.position.x * kPixelsPerUnit * scale,
            camera.position.y * kPixelsPerUnit * scale};
  }
  engine::Vector2 ToScreen(engine::Vector3 world) const {
    const float scale = Scale();
    const engine::Vector2 shift = Shift();
    return {kBoardCentre.x + world.x * scale + shift.x, kBoardCentre.y + world.y * scale + shift.y};
  }
};

}  // namespace game

#pragma once
// The sky behind the board turns slowly: its rotation is the seconds since
// the app started times `skySpeed` (degrees a second). The 2D sky is a
// panorama strip, two copies of one full turn side by side, so a rotation
// of r degrees shows it shifted by r / 360 of a turn's width and the strip
// wraps without a seam.
//
// The strip moves a fortieth of a pixel a frame, and the renderer draws it on
// whole pixels: a move its last drawing shows to land on the same pixels
// (its canvas measures how far that is) is set without marking the UI
// changed, so the idle board is not walked and recorded every frame only to
// find the same picture. The strip's position is always the exact offset.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace game {

class SkyboxMovment : public engine::Component {
 public:
  float skySpeed = 0.5f;
  // The strip (its left edge at the canvas' left) and the width of one turn.
  engine::ui::RectTransform* sky = nullptr;
  float turnWidth = 1080;
  // The canvas the strip is drawn on, measuring its side slack (none: every
  // move marks).
  engine::ui::Canvas* canvas = nullptr;
  // The sky's rotation in degrees, as last set.
  float rotation = 0;

  // The strip's horizontal offset for a rotation: 0 down to -turnWidth.
  static float OffsetFor(float rotationDegrees, float turnWidth);

 protected:
  void Update() override;

 private:
  // The canvas' draws last seen, and the strip's offset at the last of them.
  uint64_t seenDraws_ = 0;
  float drawnOffset_ = 0;
};

}  // namespace game

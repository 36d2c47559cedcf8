#pragma once
// The sky behind the board turns slowly: its rotation is the seconds since
// the app started times `skySpeed` (degrees a second). The 2D sky is a
// panorama strip, two copies of one full turn side by side, so a rotation
// of r degrees shows it shifted by r / 360 of a turn's width and the strip
// wraps without a seam.

#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class SkyboxMovment : public engine::Component {
 public:
  float skySpeed = 0.5f;
  // The strip (its left edge at the canvas' left) and the width of one turn.
  engine::ui::RectTransform* sky = nullptr;
  float turnWidth = 1080;
  // The sky's rotation in degrees, as last set.
  float rotation = 0;

  // The strip's horizontal offset for a rotation: 0 down to -turnWidth.
  static float OffsetFor(float rotationDegrees, float turnWidth);

 protected:
  void Update() override;
};

}  // namespace game

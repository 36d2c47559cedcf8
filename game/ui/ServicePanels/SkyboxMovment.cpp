#include "game/ui/ServicePanels/SkyboxMovment.h"

#include <cmath>

#include "engine/app/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

float SkyboxMovment::OffsetFor(float rotationDegrees, float width) {
  float turn = std::fmod(rotationDegrees, 360.0f);
  if (turn < 0) turn += 360.0f;
  return -turn / 360.0f * width;
}

// The engine has no separate physics step; the rotation depends only on the
// clock, so setting it once a frame gives the same sky.
void SkyboxMovment::Update() {
  rotation = float(engine().clock().time() * double(skySpeed));
  if (!sky) return;
  const engine::Vector2 at{OffsetFor(rotation, turnWidth), sky->anchoredPosition->y};
  if (canvas && canvas->draws() != seenDraws_) {
    // Drawn since the last update: with the offset in place now.
    seenDraws_ = canvas->draws();
    drawnOffset_ = sky->anchoredPosition->x;
  }
  const float moved = at.x - drawnOffset_;
  const engine::SideSlack slack = canvas ? canvas->sideSlack() : engine::SideSlack{};
  if (seenDraws_ > 0 && (moved < 0 ? -moved < slack.left : moved < slack.right)) {
    sky->anchoredPosition.SetDrawnAlike(at);
  } else {
    sky->anchoredPosition = at;
  }
}

}  // namespace game

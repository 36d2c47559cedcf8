#include "game/ui/ServicePanels/SkyboxMovment.h"

#include <cmath>

#include "engine/app/Engine.h"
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
  if (sky) sky->anchoredPosition.edit().x = OffsetFor(rotation, turnWidth);
}

}  // namespace game

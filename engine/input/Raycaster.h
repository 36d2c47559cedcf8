#pragma once
// What the event system asks to find the objects under a pointer. The UI
// system answers for every canvas; tests may plug in their own.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct RaycastResult {
  GameObject* gameObject = nullptr;
};

class Raycaster {
 public:
  virtual ~Raycaster() = default;
  // Objects under a canvas point, topmost first.
  virtual std::vector<RaycastResult> RaycastAll(Vector2 canvasPoint) = 0;
};

}  // namespace engine

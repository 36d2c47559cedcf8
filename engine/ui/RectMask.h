#pragma once
// Clips the drawing and the pointer hits of everything below this object to
// its rectangle (axis-aligned bounds on the canvas). Scroll views put one on
// their viewport.

#include "engine/scene/Component.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine::ui

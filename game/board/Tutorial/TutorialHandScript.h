#pragma once
// The tutorial's pointing hand, placed at a point of the canvas.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class TutorialHandScript : public engine::Component {
 public:
  engine::ui::RectTransform* handTransform = nullptr;
  engine::Vector2 defaultPos{540, 1180};

  void LoadHand(engine::Vector2 pos, engine::Vector2 boxOffset);
  void ResetHand();
  bool IsShown() const;
};

}  // namespace game

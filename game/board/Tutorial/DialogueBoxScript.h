#pragma once
// The tutorial's dialogue box: a Persian text in a box placed at a point of
// the canvas, with a continue icon when the step waits for the continue
// button. An empty text hides the box for the step.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace game {

class DialogueBoxScript : public engine::Component {
 public:
  engine::ui::RectTransform* BoxTransform = nullptr;
  engine::ui::Text* txtDialogueBox = nullptr;
  engine::GameObject* skipIcon = nullptr;
  engine::Vector2 defaultPos{540, 1180};

  void LoadDialogueBox(const std::string& boxTxt, engine::Vector2 pos, engine::Vector2 boxOffset,
                       bool skipEnable);
  void ResetPanel();
  void ResizeBox(float width, float high);
  bool IsShown() const;
};

}  // namespace game

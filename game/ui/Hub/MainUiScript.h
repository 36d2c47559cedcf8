#pragma once
// The multiplier label of the main HUD: the stored multiplier followed by
// "x", written when the component starts and when asked.

#include "engine/scene/Component.h"

namespace engine::ui {
class Text;
}

namespace game {

class MainUiScript : public engine::Component {
 public:
  engine::ui::Text* txtDiceMultiplier = nullptr;

  void UpdateDiceMultiplierNumber();

 protected:
  void Start() override { UpdateDiceMultiplierNumber(); }
};

}  // namespace game

#pragma once
// The left side menu of the gameplay HUD: the shop and the two special-offer
// buttons (their features bind them; the tutorials disable them while they
// run). Its object is the board's left panel, whose direct children the UI
// hub reveals one by one.

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace game {

class LeftMenu : public engine::Component {
 public:
  engine::ui::Button* ShopBtn = nullptr;
  engine::ui::Button* diceSpecialBtn = nullptr;
  engine::ui::Button* moneySpecialBtn = nullptr;
};

}  // namespace game

#pragma once
// A timed pack's icon on the board: the pack it opens, its button, countdown,
// pictures and notification dot.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class OfferBtnIcon : public engine::Component {
 public:
  int32_t ID = 0;
  engine::ui::Button* BtnOpenPanel = nullptr;
  engine::ui::Text* TextTimer = nullptr;
  engine::ui::Image* iconImage = nullptr;
  engine::ui::Image* iconTimerBg = nullptr;
  engine::ui::Image* iconNameImage = nullptr;
  engine::GameObject* notificationIcon = nullptr;
};

}  // namespace game

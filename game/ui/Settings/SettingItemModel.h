#pragma once
// One item of the settings menu: its object, red dot, button, icon and label.

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SettingItemModel : public engine::Component {
 public:
  engine::GameObject* ItemObject = nullptr;
  engine::GameObject* NotifObject = nullptr;
  engine::ui::Button* ItemBtn = nullptr;
  engine::ui::Image* ItemIcon = nullptr;
  engine::ui::Text* ItemName = nullptr;
};

}  // namespace game

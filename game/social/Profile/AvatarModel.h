#pragma once
// One cell of the profile's avatar grid: its picture and its button.

#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class AvatarModel : public engine::Component {
 public:
  engine::ui::Image* AvatarImage = nullptr;
  engine::ui::Button* AvatarBtn = nullptr;
};

}  // namespace game

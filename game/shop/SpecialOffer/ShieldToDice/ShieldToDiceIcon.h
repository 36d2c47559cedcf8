#pragma once
// The shield-to-dice event's icon on the board: the countdown and a badge
// with the number of reached steps not claimed yet; it plays "receive" when
// a token comes in. Its tap is the controller's.

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class ShieldToDiceIcon : public engine::Component {
 public:
  engine::ui::Text* timerText = nullptr;
  engine::ui::Text* notificationCountText = nullptr;
  engine::GameObject* iconRoot = nullptr;
  engine::GameObject* badge = nullptr;
  engine::anim::Animator* iconAnimator = nullptr;
  // The icon's tap ("ShieldToDiceIcon").
  engine::ui::Button* button = nullptr;

  void SetIcon(bool isActive, bool notification, int notificationCount);
  void AddShield();
  void SetTimer(const std::string& text);
};

}  // namespace game

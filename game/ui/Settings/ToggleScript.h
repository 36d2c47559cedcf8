#pragma once
// A two-state switch: a background picture and an icon and object for each
// state. Writing `State` stores the value, tells the listeners and then
// shows the state as it is after them (a listener may write it again).

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

namespace game {

class ToggleScript : public engine::Component {
 public:
  engine::ui::Image* backGroundImage = nullptr;
  engine::GameObject* activeIcon = nullptr;
  engine::GameObject* deActiveIcon = nullptr;
  engine::GameObject* activeObject = nullptr;
  engine::GameObject* deactiveObject = nullptr;
  // Sprite keys of the background in each state.
  std::string activeBG;
  std::string deactiveBG;
  std::vector<std::function<void(bool)>> onValueChanged;

  bool State() const { return state; }
  void SetState(bool value);
  // The switch's button: flips the state.
  void OnClick() { SetState(!state); }
  void ShowToggle(bool shown);

 private:
  bool state = false;
};

}  // namespace game

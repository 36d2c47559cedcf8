#pragma once
// The name panel over the profile: the name's input and its save button.

#include <functional>
#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace game {

class ChangeNameScript : public BasePanel {
 public:
  engine::ui::InputField* inputField = nullptr;
  engine::ui::Button* saveBtn = nullptr;
  engine::ui::Button* closeBtn = nullptr;
  // Shows the saved name in the profile's and the settings' name texts.
  std::function<void(const std::string&)> onNameSaved;

  // Stores the input as the player's name (a blank input keeps the old one),
  // shows it and closes.
  void SaveName();

 protected:
  void Start() override;
};

}  // namespace game

#pragma once
// The enter-invite-code panel of a player's first visit to the friends
// screen: a text field for a friend's code, submit and close.

#include <functional>
#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace game {

class EnterInviteCodePanelView : public BasePanel {
 public:
  engine::ui::InputField* inviteCodeInputField = nullptr;
  engine::ui::Button* submitButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  // What a code of at least 2 characters is handed to.
  std::function<void(const std::string&)> submitAction;
  // Run when the player closes the panel.
  std::function<void()> closeAction;

  void SubmitOnClick();
  void CloseBtn();
  // The characters (not bytes) of a UTF-8 text.
  static std::size_t CharacterCount(const std::string& text);

 protected:
  void Start() override;
};

}  // namespace game

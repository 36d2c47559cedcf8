/*
 * Declares a confirm/cancel panel that holds one pending removal action. SetPanel both fills and
 * opens it, so callers need no separate OpenPanel call.
 */
#pragma once
// The confirmation before a friend is removed.

#include <functional>
#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class RemoveFriendsPanel : public BasePanel {
 public:
  static constexpr const char* kDescription =
      "آیا مطمئن هستی میخواهی این دوستت را از لیست دوستانت حذف کنی؟ ";

  engine::ui::Text* descriptionText = nullptr;
  engine::ui::Button* confirmButton = nullptr;
  engine::ui::Button* cancelButton = nullptr;
  // Replaced by each SetPanel call and kept after closing; an empty one makes confirm just close
  // the panel.
  std::function<void()> clickOnRemoveFriend;

  void SetPanel(std::function<void()> removeFriendAction, const std::string& userName);
  void ClickOnRemoveFriend();

 protected:
  void Start() override;
};

}  // namespace game

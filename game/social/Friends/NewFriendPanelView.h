#pragma once
// The new-friend panel: a player who joined with a code, or whose code the
// player used, is now a friend.

#include <functional>
#include <string>

#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class NewFriendPanelView : public BasePanel {
 public:
  engine::ui::Text* friendNameTxt = nullptr;
  engine::ui::Text* friendDescriptionTxt = nullptr;
  engine::ui::Image* friendAvatar = nullptr;
  engine::ui::Button* btnOk = nullptr;

  void SetPanelInfo(const std::string& friendName, int avatarIndex,
                    const std::string& avatarUserCode, std::function<void()> btnOkAction);
  static std::string DescriptionText(const std::string& friendName);
};

}  // namespace game

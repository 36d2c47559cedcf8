#pragma once
// The one player-profile popup: picture, pawn, name and net worth, with the
// buttons the caller's actions call for: an accept/decline pair for a
// request, an add button, a remove button, or none.

#include <functional>
#include <string>

#include "game/core/GamePlay/Pictures/PlayerPicture.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class RemoveFriendsPanel;

class ProfileInfoPopup : public BasePanel {
 public:
  using Action = std::function<void(ProfileInfoPopup&)>;

  engine::ui::Image* profileImage = nullptr;
  engine::ui::Image* pawnImage = nullptr;
  engine::ui::Text* levelText = nullptr;
  engine::ui::Text* playerNameText = nullptr;
  engine::GameObject* removeFriendGo = nullptr;
  engine::GameObject* addFriendGo = nullptr;
  engine::GameObject* hasRequestGo = nullptr;
  engine::ui::Button* addButton = nullptr;
  engine::ui::Button* removeButton = nullptr;
  engine::ui::Button* acceptButton = nullptr;
  engine::ui::Button* declineButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  Action removeFriendAction;
  Action addFriendAction;
  std::function<void()> deleteFriendAction;
  std::string userNameId;
  bool isSuggestedFriend = false;
  RemoveFriendsPanel* removeFriendsPanel = nullptr;

  void SetProfileInfo(const PlayerPicture& profileSprite, const std::string& pawnSprite,
                      const std::string& playerNameString, const std::string& levelString,
                      Action addFirend, Action removeFriend);
  void UpdateLayoutNow() {}
  void AlreadyAddedFriend();
  void ClickOnAddFriend();
  void ClickOnRemoveFriend();
  void ConfirmRemoveFriend();
  void GetDeleteFriend(std::function<void()> deleteFriend, const std::string& userId);
  void IsSuggestedFriend(bool suggested) { isSuggestedFriend = suggested; }

 protected:
  void Start() override;
};

}  // namespace game

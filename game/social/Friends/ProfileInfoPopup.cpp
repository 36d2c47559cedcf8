/*
 * Drives a profile popup whose visible buttons follow from which actions the caller passes.
 * SetProfileInfo stores the actions and shows the matching button group, and the click handlers
 * later call them with the popup itself. Removing a friend with confirmation goes through
 * RemoveFriendsPanel instead. Call order matters: IsSuggestedFriend must come before
 * SetProfileInfo, which reads the flag, and GetDeleteFriend after it, because SetProfileInfo
 * clears the delete action.
 */
#include "game/social/Friends/ProfileInfoPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/social/Friends/RemoveFriendsPanel.h"

namespace game {

void ProfileInfoPopup::Start() {
  if (addButton) addButton->onClick.ReplaceListeners([this] { ClickOnAddFriend(); });
  if (acceptButton) acceptButton->onClick.ReplaceListeners([this] { ClickOnAddFriend(); });
  if (declineButton) declineButton->onClick.ReplaceListeners([this] { ClickOnRemoveFriend(); });
  // A leaderboard friend's removal asks first; a request's decline does not.
  if (removeButton)
    removeButton->onClick.ReplaceListeners([this] {
      if (deleteFriendAction)
        ConfirmRemoveFriend();
      else
        ClickOnRemoveFriend();
    });
  if (closeButton) closeButton->onClick.ReplaceListeners([this] { ClosePanel(); });
}

void ProfileInfoPopup::SetProfileInfo(const PlayerPicture& profileSprite,
                                      const std::string& pawnSprite,
                                      const std::string& playerNameString,
                                      const std::string& levelString, Action addFirend,
                                      Action removeFriend) {
  ShowPlayerPicture(profileImage, profileSprite);
  if (pawnImage) SetSpriteKey(pawnImage, pawnSprite);
  if (levelText) levelText->SetText(levelString);
  if (playerNameText) playerNameText->SetText(playerNameString);
  // A new fill forgets the last caller's actions.
  addFriendAction = nullptr;
  removeFriendAction = nullptr;
  deleteFriendAction = nullptr;
  bool pair = false, add = false, remove = false;
  if (addFirend && removeFriend) {
    // Both actions normally mean a request with accept and decline. For a suggested friend only
    // the add button shows, and the remove action is dropped. The flag is not reset here, so it
    // carries over to the next fill unless the caller sets it again.
    if (isSuggestedFriend) {
      add = true;
      addFriendAction = std::move(addFirend);
    } else {
      pair = true;
      addFriendAction = std::move(addFirend);
      removeFriendAction = std::move(removeFriend);
    }
  } else if (addFirend) {
    add = true;
    addFriendAction = std::move(addFirend);
  } else if (removeFriend) {
    remove = true;
    removeFriendAction = std::move(removeFriend);
  }
  if (hasRequestGo) hasRequestGo->SetActive(pair);
  if (addFriendGo) addFriendGo->SetActive(add);
  if (removeFriendGo) removeFriendGo->SetActive(remove);
}

void ProfileInfoPopup::AlreadyAddedFriend() {
  if (addFriendGo) addFriendGo->SetActive(false);
  if (removeFriendGo) removeFriendGo->SetActive(false);
}

void ProfileInfoPopup::ClickOnAddFriend() {
  // Calls a copy, because the action receives this popup and may refill it, which would replace
  // the stored function while it is still running.
  if (Action action = addFriendAction) action(*this);
}

void ProfileInfoPopup::ClickOnRemoveFriend() {
  if (Action action = removeFriendAction) action(*this);
}

void ProfileInfoPopup::ConfirmRemoveFriend() {
  // Without a confirmation panel or a delete action nothing happens and the popup stays open.
  if (removeFriendsPanel == nullptr || !deleteFriendAction) return;
  // The popup closes before SetPanel opens the confirmation, so cancelling there does not return
  // to the profile.
  ClosePanel();
  removeFriendsPanel->SetPanel(deleteFriendAction, userNameId);
}

void ProfileInfoPopup::GetDeleteFriend(std::function<void()> deleteFriend,
                                       const std::string& userId) {
  deleteFriendAction = std::move(deleteFriend);
  userNameId = userId;
}

}  // namespace game

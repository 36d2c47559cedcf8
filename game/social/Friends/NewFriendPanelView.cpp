/*
 * Fills the new-friend panel with the friend's name, a description built around that name and the
 * picture, and gives the OK button its action. The button is wired on each SetPanelInfo call
 * rather than in a Start method, so its listener always carries the latest caller's action.
 */
#include "game/social/Friends/NewFriendPanelView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/ui/Pictures/OtherPlayerPicture.h"

namespace game {

std::string NewFriendPanelView::DescriptionText(const std::string& friendName) {
  return "با " + friendName + " دوست شدی!\r\nبا هم بازی کردن همیشه بیشتر حال میده!";
}

void NewFriendPanelView::SetPanelInfo(const std::string& friendName, int avatarIndex,
                                      const std::string& avatarUserCode,
                                      std::function<void()> btnOkAction) {
  if (friendNameTxt) friendNameTxt->SetText(friendName);
  if (friendDescriptionTxt) friendDescriptionTxt->SetText(DescriptionText(friendName));
  if (btnOk)
    btnOk->onClick.ReplaceListeners([this, btnOkAction] {
      // The caller's action runs while the panel is still open; the panel closes afterwards, with
      // or without an action.
      if (btnOkAction) btnOkAction();
      ClosePanel();
    });
  // The friend's picture from the picture store; a download replaces it when it ends.
  ShowOtherPlayerPicture(friendAvatar, avatarUserCode, avatarIndex, DataManager::TempProfile::None);
}

}  // namespace game

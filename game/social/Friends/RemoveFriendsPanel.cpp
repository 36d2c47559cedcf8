/*
 * Asks before a friend is removed: SetPanel stores the action and opens the panel, confirm runs it
 * and cancel only closes.
 */
#include "game/social/Friends/RemoveFriendsPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void RemoveFriendsPanel::Start() {
  if (confirmButton) confirmButton->onClick.ReplaceListeners([this] { ClickOnRemoveFriend(); });
  if (cancelButton) cancelButton->onClick.ReplaceListeners([this] { ClosePanel(); });
}

void RemoveFriendsPanel::SetPanel(std::function<void()> removeFriendAction,
                                  const std::string& /*userName*/) {
  clickOnRemoveFriend = std::move(removeFriendAction);
  if (descriptionText) descriptionText->SetText(kDescription);
  OpenPanel();
}

void RemoveFriendsPanel::ClickOnRemoveFriend() {
  // Copied before closing, so the call does not depend on the member surviving ClosePanel.
  std::function<void()> action = clickOnRemoveFriend;
  ClosePanel();
  if (action) action();
}

}  // namespace game

/*
 * Passes the controller's state on to the board icon's scene objects, skipping those left null.
 */
#include "game/shop/SpecialOffer/ShieldToDice/ShieldToDiceIcon.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// Root, badge and count are set independently, so a caller hiding the icon must also pass the
// badge state it wants.
void ShieldToDiceIcon::SetIcon(bool isActive, bool notification, int notificationCount) {
  if (iconRoot != nullptr) iconRoot->SetActive(isActive);
  if (badge != nullptr) badge->SetActive(notification);
  if (notificationCountText != nullptr)
    notificationCountText->SetText(std::to_string(notificationCount));
}

void ShieldToDiceIcon::AddShield() {
  if (iconAnimator != nullptr) iconAnimator->Play("receive", 0.0f);
}

void ShieldToDiceIcon::SetTimer(const std::string& text) {
  if (timerText != nullptr) timerText->SetText(text);
}

}  // namespace game

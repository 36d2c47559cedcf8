/*
 * Switches a heist box between closed and opened by toggling its pictures, sparkle and button.
 */
#include "game/city/Heist/HeistItem.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

// The picture is chosen from type at this moment, so SetType has to come before SetShown(true).
// The lock box is left to the caller.
void HeistItem::SetShown(bool shown) {
  isShown_ = shown;
  for (std::size_t kind = 0; kind < itemPictures.size(); ++kind)
    if (itemPictures[kind]) itemPictures[kind]->SetActive(shown && std::size_t(type) == kind);
  if (diamondSparkle) diamondSparkle->SetActive(shown && type == ItemType::Diamond);
  if (button) button->SetInteractable(!shown);
  if (shown && logoAnimator) logoAnimator->Play("open", 0.0f);
}

void HeistItem::SetMega(bool mega) {
  if (normalBackground) normalBackground->SetActive(!mega);
  if (megaBackground) megaBackground->SetActive(mega);
}

}  // namespace game

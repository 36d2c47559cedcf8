#pragma once
// One of the heist's twelve boxes: closed behind its lock until opened, then
// showing the kind of loot it held. Its button reports to the heist.

#include <array>

#include "engine/scene/Component.h"
#include "game/core/Features/City/HeistItemType.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace game {

class HeistItem : public engine::Component {
 public:
  using ItemType = HeistItemType;

  engine::ui::Button* button = nullptr;
  // One picture per kind, in ItemType order.
  std::array<engine::GameObject*, 4> itemPictures{};
  engine::GameObject* diamondSparkle = nullptr;
  engine::GameObject* lockBox = nullptr;
  engine::GameObject* transparentBG = nullptr;
  // The normal and the mega box background.
  engine::GameObject* normalBackground = nullptr;
  engine::GameObject* megaBackground = nullptr;
  // "open" when shown, "win" when its kind wins.
  engine::anim::Animator* logoAnimator = nullptr;
  // "shine" in the light sweep.
  engine::anim::Animator* boxAnimator = nullptr;

  ItemType type = ItemType::Silver;

  bool isShown() const { return isShown_; }
  // Showing the box shows its kind, plays "open" and disables its button;
  // hiding closes it again.
  void SetShown(bool shown);
  void SetType(ItemType kind) { type = kind; }
  void SetMega(bool mega);

 private:
  bool isShown_ = false;
};

}  // namespace game

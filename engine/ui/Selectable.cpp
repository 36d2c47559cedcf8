/*
 * Tracks the pressed and interactable state and turns it into a tint or a sprite that the target
 * graphic asks for when it draws. The selectable and its graphic point at each other, so both
 * links must be changed together through SetTargetGraphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable_ && GroupsAllowInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // Another selectable may have taken over the graphic, so only a link back to this one is
  // cleared.
  if (target_ && target_->controller_ == this) target_->controller_ = nullptr;
  target_ = graphic;
  if (target_) target_->controller_ = this;
  MarkDrawChanged();
}

void Selectable::ForgetGraphic(Graphic* graphic) {
  if (target_ == graphic) target_ = nullptr;
}

void Selectable::OnDestroy() {
  SetTargetGraphic(nullptr);
}

Color Selectable::StateTint(bool groupInteractable) const {
  if (transition != Transition::ColorTint) return Color::White();
  // Disabled takes precedence over pressed, here and in StateSprite.
  if (!interactable_ || !groupInteractable) return colors->disabled;
  return pressed_ ? colors->pressed : colors->normal;
}

const Sprite* Selectable::StateSprite(bool groupInteractable) const {
  if (transition != Transition::SpriteSwap) return nullptr;
  if (!interactable_ || !groupInteractable)
    return spriteState->disabled ? &*spriteState->disabled : nullptr;
  return pressed_ && spriteState->pressed ? &*spriteState->pressed : nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) SetPressed(true);
}

void Selectable::OnPointerUp(PointerEventData&) {
  // Has no interactable check, so a widget disabled during a press still gets released.
  SetPressed(false);
}

void Selectable::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  MarkDrawChanged();
}

}  // namespace engine::ui

/*
 * Turns pointer callbacks into button events. downSent_ pairs press and release: onUp fires only
 * after onDown did, even if the button stopped being interactable in between.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown(PointerEventData& event) {
  Selectable::OnPointerDown(event);
  downSent_ = IsInteractable();
  if (downSent_) onDown.Invoke();
}

void Button::OnPointerUp(PointerEventData& event) {
  Selectable::OnPointerUp(event);
  if (!downSent_) return;
  downSent_ = false;
  onUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnLongPress(PointerEventData&) {
  if (IsInteractable()) onLongPress.Invoke();
}

}  // namespace engine::ui

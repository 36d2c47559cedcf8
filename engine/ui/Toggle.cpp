/*
 * Keeps a switch's state and its graphic in step; a click goes through SetIsOn, which updates both
 * before it notifies listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine::ui

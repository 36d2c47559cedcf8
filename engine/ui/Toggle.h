#pragma once
// An on/off switch; a click flips it. The `graphic` (a checkmark, a knob)
// shows only while on.
//
//   toggle->onValueChanged.AddListener([](bool on) { ... });
//   toggle->SetIsOn(true);               // notifies when it changes
//   toggle->SetIsOnWithoutNotify(false); // silent (restoring saved state)

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void Awake() override { ShowGraphic(); }
  void OnPointerClick(PointerEventData& event) override;

 private:
  void ShowGraphic();
  bool isOn_ = false;
};

}  // namespace engine::ui

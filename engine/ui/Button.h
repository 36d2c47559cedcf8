#pragma once
// A pressable widget. Listeners are engine::Event listeners: added, removed
// by id, or all replaced at once:
//
//   auto* b = ui::CreateButton(parent, "Roll", "بریز");
//   int id = b->onClick.AddListener([] { ... });
//   b->onClick.RemoveListener(id);
//   b->onClick.ReplaceListeners([] { ... });   // the one action from now on
//   b->onDown / onUp: press and release (also on a release outside);
//   b->onLongPress: held still for the event system's long-press time
//   (no click follows it).
//
// Nothing fires while the button is not interactable.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ILongPressHandler {
 public:
  Event<> onClick;
  Event<> onDown;
  Event<> onUp;
  Event<> onLongPress;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;
  void OnLongPress(PointerEventData& event) override;

 private:
  bool downSent_ = false;
};

}  // namespace engine::ui

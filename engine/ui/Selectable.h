#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, InputField): the
// interactable switch (also off when a CanvasGroup above forbids interaction)
// and the look of the target graphic in each state, either a colour tint or a
// sprite swap:
//
//   button->transition = ui::Selectable::Transition::SpriteSwap;
//   button->spriteState.pressed = ui::RoundedSprite(30);
//   button->SetInteractable(false);     // greyed, ignores the pointer
//
// A non-interactable widget still catches the pointer (nothing under it gets
// the event); use CanvasGroup::blocksRaycasts to let events through.

#include <optional>

#include "engine/input/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Types.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed{200, 200, 200, 255};
    Color disabled{200, 200, 200, 128};
  };
  struct SpriteState {
    std::optional<Sprite> pressed;
    std::optional<Sprite> disabled;
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  SpriteState spriteState;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // The own switch and every CanvasGroup above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  Graphic* targetGraphic() const { return target_; }
  void SetTargetGraphic(Graphic* graphic);

  // Used by the target graphic when it draws.
  Color StateTint(bool groupInteractable) const;
  const Sprite* StateSprite(bool groupInteractable) const;

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnDisable() override { pressed_ = false; }
  void OnDestroy() override;

 private:
  friend class Graphic;
  void ForgetGraphic(Graphic* graphic);
  bool interactable_ = true;
  bool pressed_ = false;
  Graphic* target_ = nullptr;
};

}  // namespace engine::ui

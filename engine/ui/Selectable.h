#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, InputField): the
// interactable switch (also off when a CanvasGroup above forbids interaction)
// and the look of the target graphic in each state, either a colour tint or a
// sprite swap:
//
//   button->transition = ui::Selectable::Transition::SpriteSwap;
//   button->spriteState.edit().pressed = ui::RoundedSprite(30);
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

  Drawn<Transition, Component> transition{this, Transition::ColorTint};
  Drawn<ColorBlock, Component> colors{this};
  Drawn<SpriteState, Component> spriteState{this};

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) {
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    MarkDrawChanged();
  }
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
  void OnDisable() override { SetPressed(false); }
  void OnDestroy() override;

 private:
  friend class Graphic;
  void ForgetGraphic(Graphic* graphic);
  bool interactable_ = true;
  bool pressed_ = false;
  void SetPressed(bool pressed);
  Graphic* target_ = nullptr;
};

}  // namespace engine::ui

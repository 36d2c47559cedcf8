/*
 * Passes one boolean to the listeners and then to the paired objects, without comparing it to the
 * old value, so writing the same state notifies again.
 */
#include "game/ui/Settings/ToggleScript.h"

#include "engine/scene/GameObject.h"
#include "game/ui/Pictures/SpriteKey.h"

namespace game {

void ToggleScript::SetState(bool value) {
  state = value;
  // A copy: a listener may add another.
  const auto listeners = onValueChanged;
  for (const auto& listener : listeners)
    if (listener) listener(value);
  // Reads the member: if a listener answers true with SetState(false), false is shown.
  ShowToggle(state);
}

void ToggleScript::ShowToggle(bool shown) {
  if (backGroundImage) SetSpriteKey(backGroundImage, shown ? activeBG : deactiveBG);
  for (engine::GameObject* on : {activeIcon, activeObject})
    if (on) on->SetActive(shown);
  for (engine::GameObject* off : {deActiveIcon, deactiveObject})
    if (off) off->SetActive(!shown);
}

}  // namespace game

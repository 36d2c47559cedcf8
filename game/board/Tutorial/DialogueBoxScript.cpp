/*
 * Shows, places and hides the box through BoxTransform; without it the calls do nothing and
 * IsShown is false.
 */
#include "game/board/Tutorial/DialogueBoxScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void DialogueBoxScript::LoadDialogueBox(const std::string& boxTxt, engine::Vector2 pos,
                                        engine::Vector2 boxOffset, bool skipEnable) {
  if (!BoxTransform) return;
  // Leaves before the icon, text and position are touched, so the hidden box keeps those of the
  // step before.
  if (boxTxt.empty()) {
    BoxTransform->gameObject().SetActive(false);
    return;
  }
  BoxTransform->gameObject().SetActive(true);
  if (skipIcon) skipIcon->SetActive(skipEnable);
  if (txtDialogueBox) txtDialogueBox->SetText(boxTxt);
  // The offset is added to the point: (540, 1180) with (0, -200) puts the box at (540, 980).
  BoxTransform->SetPosition({pos.x + boxOffset.x, pos.y + boxOffset.y});
}

void DialogueBoxScript::ResetPanel() {
  if (!BoxTransform) return;
  BoxTransform->gameObject().SetActive(false);
  BoxTransform->SetPosition(defaultPos);
}

void DialogueBoxScript::ResizeBox(float width, float high) {
  if (BoxTransform) BoxTransform->SetSize({width, high});
}

bool DialogueBoxScript::IsShown() const {
  return BoxTransform && BoxTransform->gameObject().activeSelf();
}

}  // namespace game

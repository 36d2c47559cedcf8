/*
 * Puts the pointing hand at a point plus an offset, and hides it again at its default position.
 * Without handTransform the calls do nothing and IsShown is false.
 */
#include "game/board/Tutorial/TutorialHandScript.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void TutorialHandScript::LoadHand(engine::Vector2 pos, engine::Vector2 boxOffset) {
  if (!handTransform) return;
  handTransform->gameObject().SetActive(true);
  handTransform->SetPosition({pos.x + boxOffset.x, pos.y + boxOffset.y});
}

void TutorialHandScript::ResetHand() {
  if (!handTransform) return;
  // Only the hand's own object is switched off, so this component stays ready for the next
  // LoadHand.
  handTransform->gameObject().SetActive(false);
  handTransform->SetPosition(defaultPos);
}

bool TutorialHandScript::IsShown() const {
  return handTransform && handTransform->gameObject().activeSelf();
}

}  // namespace game

/*
 * Registers a CanvasGroup on its RectTransform for as long as it lives, and answers by walking up
 * the parents whether an object may take input.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::Awake() {
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->group_ = this;
}

void CanvasGroup::OnDestroy() {
  // Clears the link only if it still points here, so another group's registration survives.
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->group_ == this)
    rt->group_ = nullptr;
}

bool GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    for (CanvasGroup* group : g.GetComponents<CanvasGroup>()) {
      if (!group->isActiveAndEnabled()) continue;
      // A blocking group wins even if it ignores its parents.
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

}  // namespace engine::ui

/*
 * Registers a mask on its RectTransform and, when destroyed, unregisters it only if it is still
 * the current one.
 */
#include "engine/ui/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask::Awake() {
  if (auto* rt = gameObject().GetComponent<RectTransform>()) rt->mask_ = this;
}

void RectMask::OnDestroy() {
  if (auto* rt = gameObject().GetComponent<RectTransform>(); rt && rt->mask_ == this)
    rt->mask_ = nullptr;
}

}  // namespace engine::ui

/*
 * Builds the item views of one row and tracks them until they are destroyed. Instantiate records a
 * copy in items_ before InstantiteItem checks its view type, so Discard has to take a failed copy
 * out again. ResetItems empties the row for the next set.
 */
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

void RewardItemsLayoutGroup::ResetItems() {
  // Hidden at once (the row lays out only what is shown), gone at the end of the frame.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    (*it)->SetActive(false);
    engine().Destroy(*it);
  }
  items_.clear();
}

engine::GameObject* RewardItemsLayoutGroup::Instantiate(const engine::ui::Template& build) {
  if (!build) {
    engine::Log::Error("Reward row ", gameObject().name(), ": an item template is missing");
    return nullptr;
  }
  engine::GameObject* copy = engine::ui::Instantiate(engine(), build, &gameObject());
  if (copy == nullptr) return nullptr;
  items_.push_back(copy);
  // A new child changes the arrangement, so the layout is marked for another pass.
  if (auto* layout = GetComponent<engine::ui::LayoutGroup>()) layout->SetDirty();
  return copy;
}

void RewardItemsLayoutGroup::Discard(engine::GameObject* copy) {
  engine::Log::Error("Reward row ", gameObject().name(), ": a template built no item view");
  // Left in items_, the copy would be destroyed a second time by ResetItems.
  std::erase(items_, copy);
  copy->SetActive(false);
  engine().Destroy(copy);
}

void RewardItemsLayoutGroup::SetItemsToBoxPosition(engine::ui::RectTransform* itemTransform) {
  if (itemTransform == nullptr || boxTransform == nullptr) return;
  itemTransform->SetPosition(boxTransform->position());
}

}  // namespace game

/*
 * Turns animator state names into the settings of a CanvasGroup. Awake applies the starting value,
 * then listens for entered states, and both paths go through Enter and Apply.
 */
#include "game/rewards/RewardPanel/StateVisibility.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

void StateVisibility::Awake() {
  group_ = GetComponent<engine::ui::CanvasGroup>();
  if (group_ == nullptr) group_ = gameObject().AddComponent<engine::ui::CanvasGroup>();
  // Goes before the current state is read, so that state can override it.
  Apply(visibleAtStart);
  if (animator == nullptr) return;
  animator->stateEntered.AddListener([this](const std::string& s) { Enter(s); });
  // A state entered before this view woke (its panel was hidden then).
  const std::string current = animator->GetCurrentStateInfo().name;
  if (!current.empty()) Enter(current);
}

void StateVisibility::Enter(const std::string& state) {
  auto has = [&](const std::vector<std::string>& states) {
    return std::find(states.begin(), states.end(), state) != states.end();
  };
  // A state in both lists counts as shown, since this test comes first.
  if (has(shownStates)) {
    if (home) home->anchoredPosition = {};
    Apply(true);
  } else if (has(hiddenStates)) {
    Apply(false);
  }
}

void StateVisibility::Apply(bool shown) {
  visible_ = shown;
  if (group_ == nullptr) return;
  // Only the group changes; the object itself is not deactivated.
  group_->alpha = shown ? 1.0f : 0.0f;
  group_->interactable = shown;
  group_->blocksRaycasts = shown;
}

}  // namespace game

#pragma once
// What the art's clips do to a view of the reward panel, for the animator
// stand-ins: the view shows while its animator is in one of the shown states
// and hides (no longer catching the pointer) in one of the hidden states;
// other states leave it as it is. A shown state can also bring the view's
// content back to its place in the row (where a box show had moved it).

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
}
namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace game {

// The animator must be on the view's own object (they go together).
class StateVisibility : public engine::Component {
 public:
  engine::anim::Animator* animator = nullptr;
  std::vector<std::string> shownStates;
  std::vector<std::string> hiddenStates;
  // Before the animator enters any of those states.
  bool visibleAtStart = false;
  engine::ui::RectTransform* home = nullptr;

  bool visible() const { return visible_; }

  void Awake() override;

 private:
  void Enter(const std::string& state);
  void Apply(bool shown);

  engine::ui::CanvasGroup* group_ = nullptr;
  bool visible_ = false;
};

}  // namespace game

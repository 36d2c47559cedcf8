#pragma once
// Alpha and interaction switches for a whole subtree:
//   group->alpha = 0.5f;            // everything below drawn at half alpha
//   group->interactable = false;    // selectables below ignore the pointer
//   group->blocksRaycasts = false;  // graphics below let the pointer through
// With ignoreParentGroups the groups above this one stop counting here.

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  Drawn<float, Component> alpha{this, 1};
  Drawn<bool, Component> interactable{this, true};
  Drawn<bool, Component> blocksRaycasts{this, true};
  Drawn<bool, Component> ignoreParentGroups{this, false};

  void Awake() override;
  void OnDestroy() override;
};

// Whether the groups above `object` (and on it) allow interaction.
bool GroupsAllowInteraction(const GameObject& object);

}  // namespace engine::ui

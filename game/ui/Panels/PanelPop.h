#pragma once
// A panel card's opening clip: each time the panel shows, its card grows from
// a little smaller to its size over its animator's "open" length,
// overshooting slightly, so an opening reads as one. Without that clip the
// card shows at its size at once.

#include "engine/scene/Component.h"

namespace engine::anim {
class Animator;
}  // namespace engine::anim

namespace game {

class PanelPop : public engine::Component {
 public:
  static constexpr float kStartScale = 0.88f;
  engine::anim::Animator* animator = nullptr;  // the panel's, for the clip's length

 protected:
  void OnEnable() override;
};

}  // namespace game

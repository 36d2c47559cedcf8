#pragma once
// Runs the tweens of one engine: a component on an object of the persistent
// scene, made on first use by Engine::tweens(). Tweens made in a frame start advancing in the
// next one, so a tween of d seconds made at time T ends at T + d.

#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"

namespace engine {
class Engine;
struct DestroyListener;
}  // namespace engine

namespace engine::anim {

class TweenRunner : public Component {
 public:
  TweenRunner();

  void Add(const TweenPtr& tween);
  // Kills (or completes) the running tweens that involve `target`.
  int Kill(const GameObject* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const GameObject* target) const;
  std::size_t activeCount() const;
  // Kills the tweens of `object` when it is destroyed.
  void Watch(GameObject* object);

  void Update() override;

 private:
  std::vector<TweenPtr> tweens_;
  std::shared_ptr<DestroyListener> listener_;
};

}  // namespace engine::anim

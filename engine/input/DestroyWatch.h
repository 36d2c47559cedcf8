#pragma once
// Lets a system that keeps raw object pointers across frames (the event
// system's pressed objects, tween targets) hear when such an object goes
// away, so it drops the pointer instead of touching freed memory.
//
//   auto listener = std::make_shared<DestroyListener>();
//   listener->onDestroyed = [this](GameObject* gone) { Forget(gone); };
//   if (DestroyWatch::Watch(*object, listener)) keep(object);  // idempotent
//
// Listeners are held weakly: a system that dies first is simply skipped.

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

struct DestroyListener {
  std::function<void(GameObject*)> onDestroyed;
};

class DestroyWatch : public Component {
 public:
  // False (nothing watched) when the object is already being destroyed.
  static bool Watch(GameObject& object, const std::shared_ptr<DestroyListener>& listener);

  ~DestroyWatch() override;
  void OnDestroy() override { Notify(); }

 private:
  void Notify();
  std::vector<std::weak_ptr<DestroyListener>> listeners_;
  bool notified_ = false;
};

}  // namespace engine

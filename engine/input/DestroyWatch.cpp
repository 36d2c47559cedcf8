/*
 * Puts one DestroyWatch component on an object and tells its listeners once when the object goes:
 * OnDestroy and the destructor both call Notify, and notified_ lets the first through.
 */
#include "engine/input/DestroyWatch.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool DestroyWatch::Watch(GameObject& object, const std::shared_ptr<DestroyListener>& listener) {
  if (!listener || object.destroyed()) return false;
  DestroyWatch* watch = object.GetComponent<DestroyWatch>();
  if (!watch) watch = object.AddComponent<DestroyWatch>();
  std::erase_if(watch->listeners_, [](const auto& w) { return w.expired(); });
  for (const auto& w : watch->listeners_)
    if (w.lock() == listener) return true;
  watch->listeners_.push_back(listener);
  return true;
}

DestroyWatch::~DestroyWatch() {
  Notify();
}

void DestroyWatch::Notify() {
  if (notified_) return;
  notified_ = true;
  GameObject* object = &gameObject();
  // Moved out so a callback that adds a listener cannot disturb the loop.
  auto listeners = std::move(listeners_);
  for (const auto& w : listeners)
    if (auto l = w.lock(); l && l->onDestroyed) l->onDestroyed(object);
}

}  // namespace engine

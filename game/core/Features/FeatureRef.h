#pragma once
// The hub's reference to a feature whose component lives in a scene that can
// unload (the build, heist, shutdown and level-up scenes): it reads empty once
// that component is freed, so nothing ever calls a feature whose scene is gone.
//
//   hub.buildManager() = manager;                       // a component implementing I
//   if (IBuildManager* build = hub.buildManager().Get()) build->Initialize();
//
// It pairs a weak reference to the component with the interface the hub calls;
// the interface pointer is handed out only while the component lives.

#include <cstddef>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace game {

template <typename I>
class FeatureRef {
 public:
  FeatureRef() = default;
  FeatureRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): clears like a pointer
  template <typename T>
  requires std::is_base_of_v<engine::Component, T> && std::is_base_of_v<I, T> FeatureRef(
      T* feature)  // NOLINT(google-explicit-constructor): stands in for I*
      : component_(static_cast<engine::Component*>(feature)), feature_(feature) {}

  // The feature, or nullptr once its component was freed (or none was set).
  I* Get() const { return component_.Get() != nullptr ? feature_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  engine::WeakRef<engine::Component> component_;
  I* feature_ = nullptr;
};

}  // namespace game

#pragma once
// A reference to a component or a game object that reads empty once its
// target is freed: by Destroy (at the end of that frame), DestroyImmediate,
// the unloading of its scene or the engine's end. Keep one for every pointer
// held into a scene that can unload:
//
//   engine::WeakRef<BuildManager> buildManager = manager;  // from a T*
//   ...
//   if (BuildManager* m = buildManager.Get()) m->Refresh();  // null once freed
//
// It is an index and a generation into the scene model's slot table (plus a
// share of the table itself): cheap to copy, never dangling, and safe to keep
// after the target's scene and even the whole engine are gone. A freed slot is
// reused with a new generation, so an old reference never reads a newer
// object. Refs compare equal when they name the same target (or are both
// empty). Main thread only, like the objects it names.

#include <memory>
#include <type_traits>

#include "engine/scene/ObjectSlots.h"

namespace engine {

class Component;
class GameObject;

// What a live object hands a WeakRef: its slot and the table it is in.
struct WeakSlot {
  std::shared_ptr<const ObjectSlots> table;
  ObjectSlots::Id id;
};

template <typename T>
class WeakRef {
 public:
  WeakRef() = default;
  // Names `target` (empty for nullptr). T is GameObject or a Component type.
  WeakRef(T* target) {  // NOLINT(google-explicit-constructor): stands in for T*
    if (target == nullptr) return;
    WeakSlot slot = target->weakSlot();
    table_ = std::move(slot.table);
    id_ = slot.id;
  }

  // The target, or nullptr once it was freed.
  T* Get() const {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "WeakRef names a GameObject or a Component");
    void* object = table_ ? table_->Resolve(id_) : nullptr;
    if (object == nullptr) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return static_cast<GameObject*>(object);
    } else {
      return static_cast<T*>(static_cast<Component*>(object));
    }
  }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = WeakRef(); }

  bool operator==(const WeakRef& other) const { return Get() == other.Get(); }

 private:
  std::shared_ptr<const ObjectSlots> table_;
  ObjectSlots::Id id_;
};

}  // namespace engine

#pragma once
// The slot table behind WeakRef: every live game object and component holds
// one slot (an index and a generation). Freeing the object frees its slot and
// bumps the slot's generation, so an id taken before reads empty from then on,
// even after the slot is reused by a newer object. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class ObjectSlots {
 public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live slot
    bool operator==(const Id&) const = default;
  };

  ObjectSlots() = default;
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;

  Id Acquire(void* object);
  // Frees the slot if `id` still names it; a stale or empty id is ignored.
  void Release(Id id);
  // Frees every slot (the scene model is going away).
  void ReleaseAll();
  // The object `id` names, or nullptr once it was freed.
  void* Resolve(Id id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  std::size_t liveCount() const { return live_; }

 private:
  struct Slot {
    void* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  std::size_t live_ = 0;
};

}  // namespace engine

#include "engine/scene/ObjectSlots.h"

#include <limits>

namespace engine {

ObjectSlots::Id ObjectSlots::Acquire(void* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void ObjectSlots::Release(Id id) {
  if (id.generation == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  --live_;
  // A slot whose generation would wrap round is retired, so no old id can
  // ever match it again.
  if (slot.generation == std::numeric_limits<uint32_t>::max()) {
    slot.generation = 0;
    return;
  }
  ++slot.generation;
  free_.push_back(id.index);
}

void ObjectSlots::ReleaseAll() {
  for (uint32_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].object) Release({i, slots_[i].generation});
}

}  // namespace engine

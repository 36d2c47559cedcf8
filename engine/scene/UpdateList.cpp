/*
 * Keeps entries sorted by order, so lookups are binary searches, and lets them change while a pass
 * walks the list by index. Removal only nulls the component, and a later Compact closes the holes.
 */
#include "engine/scene/UpdateList.h"

#include <algorithm>

namespace engine {
namespace {

template <typename Entries>
auto LowerBound(Entries& entries, std::uint64_t order) {
  return std::lower_bound(entries.begin(), entries.end(), order,
                          [](const auto& e, std::uint64_t o) { return e.order < o; });
}

}  // namespace

std::vector<UpdateList::Entry>::iterator UpdateList::Find(std::uint64_t order) {
  return LowerBound(entries_, order);
}

void UpdateList::Add(Component* component, std::uint64_t order) {
  auto it = Find(order);
  if (it != entries_.end() && it->order == order) {
    // A component added again before compaction refills its own hole, so nothing shifts.
    if (!it->component) {
      it->component = component;
      --holes_;
    }
    return;
  }
  // Taken before the insert, which invalidates the iterator.
  const auto index = static_cast<std::size_t>(it - entries_.begin());
  entries_.insert(it, Entry{order, component});
  // The entry being called moved one place on.
  if (running_ && index <= cursor_) ++cursor_;
}

void UpdateList::Remove(std::uint64_t order) {
  auto it = Find(order);
  if (it == entries_.end() || it->order != order || !it->component) return;
  it->component = nullptr;
  ++holes_;
  // Compacting during a pass would shift entries under cursor_. Outside one it waits until holes
  // are the majority, such as 3 of 5.
  if (!running_ && holes_ > entries_.size() / 2) Compact();
}

bool UpdateList::Contains(std::uint64_t order) const {
  auto it = LowerBound(entries_, order);
  return it != entries_.end() && it->order == order && it->component;
}

void UpdateList::Compact() {
  if (holes_ == 0) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.component; });
  holes_ = 0;
}

}  // namespace engine

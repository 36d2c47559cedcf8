#pragma once
// The components one frame pass calls (Update or LateUpdate), in creation
// order. Entries are added and removed as components enable, disable, start
// and are destroyed, so a pass visits only what updates, never what merely
// exists. A removal leaves a hole that the next pass compacts; an insertion
// during a pass keeps the pass's place, so a component enabled during a pass
// is called in it only if it comes after the one being called (as a walk
// over every component in creation order would do).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class UpdateList {
 public:
  // `order` is the component's creation sequence (unique, never reused).
  void Add(Component* component, std::uint64_t order);
  void Remove(std::uint64_t order);
  bool Contains(std::uint64_t order) const;
  std::size_t size() const { return entries_.size() - holes_; }

  // Calls `call` on every listed component in order. Entries added or removed
  // by the calls are taken into account as described above.
  template <typename F>
  void Run(F&& call) {
    Compact();
    running_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
      if (Component* c = entries_[cursor_].component) call(c);
    running_ = false;
  }

 private:
  struct Entry {
    std::uint64_t order;
    Component* component;  // null: a hole left by a removal
  };
  std::vector<Entry>::iterator Find(std::uint64_t order);
  void Compact();

  std::vector<Entry> entries_;  // sorted by order
  std::size_t holes_ = 0;
  std::size_t cursor_ = 0;
  bool running_ = false;
};

}  // namespace engine

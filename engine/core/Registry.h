#pragma once
// Process-wide service and singleton registry. Every static "instance" the game
// exposes resolves through here, so a test fixture can Reset() between cases and
// no state leaks from one test into the next.

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Registry {
 public:
  template <typename T>
  static T* Get() {
    auto& map = Entries();
    auto it = map.find(std::type_index(typeid(T)));
    return it == map.end() ? nullptr : static_cast<T*>(it->second);
  }

  template <typename T>
  static void Set(T* value) {
    if (value == nullptr) {
      Entries().erase(std::type_index(typeid(T)));
    } else {
      Entries()[std::type_index(typeid(T))] = value;
    }
  }

  // Clears the entry only if it still points at `value` (for destructors).
  template <typename T>
  static void ClearIf(T* value) {
    if (Get<T>() == value) Set<T>(nullptr);
  }

  // Forgets every entry and runs the registered reset hooks (static caches).
  static void Reset() {
    Entries().clear();
    for (auto& hook : ResetHooks()) hook();
  }

  // A function run at every Reset(), for static state kept outside the registry.
  static void AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

 private:
  static std::unordered_map<std::type_index, void*>& Entries() {
    static std::unordered_map<std::type_index, void*> entries;
    return entries;
  }
  static std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
  }
};

}  // namespace engine

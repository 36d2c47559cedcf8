#pragma once
// Process-wide registry of the singletons the game names (GameManager's
// instance, DataManager's Instance, the process's services) and of the current
// engine. Only what a test must reset lives here: a test fixture calls Reset()
// between cases, so no state leaks from one test into the next. The engine's
// own systems are not here; they are reached through their engine.
//
//   engine::Registry::Set<DataManager>(this);   // false (logged): one is set
//   engine::Registry::Get<DataManager>();       // null when none is set
//   engine::Registry::ClearIf(this);            // in the destructor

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

  // Registers `value` for T. A second registration of T is a wiring fault,
  // not a swap: it is refused (logged as an error), the first entry stays and
  // the result is false. Setting the entry that is already there is true;
  // setting null is refused (use Clear).
  template <typename T>
  static bool Set(T* value) {
    const std::type_index type(typeid(T));
    if (value == nullptr) {
      LogRefused(type, "nothing (use Clear)");
      return false;
    }
    auto [it, inserted] = Entries().try_emplace(type, value);
    if (inserted || it->second == value) return true;
    LogRefused(type, "a second one");
    return false;
  }

  template <typename T>
  static void Clear() {
    Entries().erase(std::type_index(typeid(T)));
  }

  // Clears the entry only if it still points at `value` (for destructors).
  template <typename T>
  static void ClearIf(T* value) {
    if (value != nullptr && Get<T>() == value) Clear<T>();
  }

  // Forgets every entry and runs the registered reset hooks (static caches).
  static void Reset() {
    Entries().clear();
    for (auto& hook : ResetHooks()) hook();
  }

  // A function run at every Reset(), for static state kept outside the registry.
  static void AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

 private:
  static void LogRefused(std::type_index type, const char* what);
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

#pragma once
// The SDK's dependency locator: maps a type to the one object registered for
// it. A second registration under a type is refused with an error (the first
// stays); fetching a type never registered is an error. The engine registry's
// reset forgets every entry, so each test starts with an empty locator.
//
// Threading: written during the SDK's start and read afterwards, all on the
// main thread.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace game {

class DI {
 public:
  // Adds `value` under T; throws std::logic_error when T already has an entry.
  template <typename T>
  static void Set(std::shared_ptr<T> value) {
    Add(std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(value)),
        typeid(T).name());
  }
  // The object registered under T (none when the entry holds none); throws
  // std::out_of_range for a T never registered.
  template <typename T>
  static std::shared_ptr<T> Get() {
    return std::static_pointer_cast<T>(Find(std::type_index(typeid(T)), typeid(T).name()));
  }
  template <typename T>
  static bool Has() {
    return Contains(std::type_index(typeid(T)));
  }
  // Forgets every entry.
  static void Clear();
  // Wires the event path from what is registered: a hub transport built from
  // the NetworkSetupSettings (as INetworkDataHandler), the events service over
  // it (as INetworkEventsService) and the registration use case over that and
  // the info provider (as UProcessEventRegistration). Throws as Set and Get do.
  static void InjectAll();

 private:
  static void Add(std::type_index type, std::shared_ptr<void> value, const char* name);
  static std::shared_ptr<void> Find(std::type_index type, const char* name);
  static bool Contains(std::type_index type);
};

}  // namespace game

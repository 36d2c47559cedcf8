#include "sdk/Vevivediv/DI.h"

#include <unordered_map>

#include "engine/core/Registry.h"

namespace game {
namespace {

std::unordered_map<std::type_index, std::shared_ptr<void>>& Entries() {
  static std::unordered_map<std::type_index, std::shared_ptr<void>> entries;
  return entries;
}

// The locator is emptied with the engine registry (tests reset it per case).
[[maybe_unused]] const bool kResetWithRegistry = [] {
  engine::Registry::AddResetHook([] { DI::Clear(); });
  return true;
}();

}  // namespace

void DI::Add(std::type_index type, std::shared_ptr<void> value, const char* name) {
  if (!Entries().emplace(type, std::move(value)).second)
    throw std::logic_error(std::string("DI: a value is already registered for ") + name);
}

std::shared_ptr<void> DI::Find(std::type_index type, const char* name) {
  auto it = Entries().find(type);
  if (it == Entries().end())
    throw std::out_of_range(std::string("DI: nothing is registered for ") + name);
  return it->second;
}

bool DI::Contains(std::type_index type) {
  return Entries().count(type) != 0;
}

void DI::Clear() {
  // Moved out first: an object's destructor may reach the locator.
  auto old = std::move(Entries());
  Entries().clear();
}

}  // namespace game

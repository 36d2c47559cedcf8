#pragma once
// Base of every configuration asset, and the generic asset copy.

#include <string>

#include "engine/core/Log.h"

namespace game::config {

// What all configuration assets share: the asset's name (the file it was
// loaded from, without extension).
struct ScriptableObject {
  std::string name;
};

struct ScriptableObjectExtension {
  // A copy of `asset` with all fields and the source's name, for readers that
  // must not change the shared asset. A missing asset logs one error and gives
  // a default instance.
  template <typename T>
  static T Clone(const T* asset) {
    if (asset == nullptr) {
      engine::Log::Error("ScriptableObjectExtension::Clone: the ", T::kTypeName,
                         " asset is missing; a default ", T::kTypeName, " is returned.");
      return T{};
    }
    return *asset;
  }
};

}  // namespace game::config

#pragma once
// A random source of its own for a decoration (a wandering figure, a crew),
// seeded from the engine's seed and the owner's name: a seeded run still
// replays exactly, and the decoration's draws never shift the game's own
// sequence (the dice, the raids' boxes).

#include <string_view>

#include "engine/core/Random.h"

namespace engine {

inline Random DerivedRandom(const Random& shared, std::string_view name) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
  return Random(shared.seed() ^ hash);
}

}  // namespace engine

/*
 * Looks the folder up afresh on each call; nothing is cached.
 */
#include "engine/app/AssetDirectory.h"

#include <cstdlib>

namespace engine {

std::string AssetDirectory() {
  if (const char* env = std::getenv("GAME_ASSET_DIR"); env && *env) return env;
  return GAME_ASSET_DIR;
}

}  // namespace engine

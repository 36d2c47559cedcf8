#pragma once
// Where the shipped assets are read from: $GAME_ASSET_DIR when that variable
// is set and not empty, else the asset folder compiled into the build.

#include <string>

namespace engine {

std::string AssetDirectory();

}  // namespace engine

#pragma once
// Where the running game keeps its saved state and finds its shipped assets.
// The program fills it from its command line and registers it; tests point it
// at a temporary folder.

#include <filesystem>

namespace platform {

struct AppPaths {
  std::filesystem::path dataDir;   // persistent data folder (saved state)
  std::filesystem::path assetDir;  // shipped assets (config/, content/, fonts/, sounds/)
};

}  // namespace platform

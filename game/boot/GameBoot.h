#pragma once
// Sets up the game inside an engine: registers the scenes and names the first
// one the program opens.

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct BootOptions {
  std::string dataDir;
  std::string assetDir;
  // Hands a web address to the system (the desktop's browser): store pages
  // and support links. Without it they are only recorded.
  std::function<bool(const std::string& url)> openUrl;
};

// Registers every scene of the game; returns the name of the first scene.
std::string RegisterGameScenes(engine::Engine& engine, const BootOptions& options);

}  // namespace game

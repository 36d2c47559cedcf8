#pragma once
// Sets up the game inside an engine: registers the scenes and names the first
// one the program opens.

#include <string>

namespace engine {
class Engine;
}

namespace game {

struct BootOptions {
  std::string dataDir;
  std::string assetDir;
};

// Registers every scene of the game; returns the name of the first scene.
std::string RegisterGameScenes(engine::Engine& engine, const BootOptions& options);

}  // namespace game

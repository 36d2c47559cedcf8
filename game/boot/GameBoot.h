#pragma once
// Registers the game's scenes with the engine and names the first one the
// program opens. The scenes are built over the process's services.
//
// A new subsystem adds its folder (with a CMake line in game/CMakeLists.txt
// and its layer in cmake/CheckLayering.cmake), one build entry of its own
// (`Build<Name>Features(GameplaySceneBuild&)`, which creates its components
// and sets the hub's references to them) and one call of that entry in
// BuildGameplayScene (GameBoot.cpp).

#include <string>

namespace engine {
class Engine;
}

namespace game {

class GameProcess;

// Registers every scene of the game; returns the name of the gameplay scene
// (the board), where a test may start. `process` must outlive every scene
// (it does: it unloads them when it goes).
std::string RegisterGameScenes(engine::Engine& engine, GameProcess& process);

// The scene the program opens: the splash, which loads the gameplay scene.
const char* FirstSceneName();

}  // namespace game

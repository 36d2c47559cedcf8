#pragma once
// The build scene's body: the build view (the city's place, the header with
// the city's name, the level counter and the back button, and the bottom
// panel with one card per landmark) and the city-completion panel. The boot
// registers it as the "Build" scene; BuildManager::Initialize fills it for
// the city to show once the scene has loaded.

namespace engine {
class Scene;
}

namespace game {

struct ProcessServices;
class BuildManager;

BuildManager* BuildCityBuildScene(engine::Scene& scene, const ProcessServices& process);

}  // namespace game

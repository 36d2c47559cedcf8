#pragma once
// The city subsystem's part of the gameplay scene, and the build scene.

namespace engine {
class Scene;
}

namespace game {

struct GameplaySceneBuild;
struct ProcessServices;

// The build and raid cameras, the build badge, bots, shields, the next heist,
// the attack reports and the city map, wired into the hub; the shipped
// cities' models put into their art slots.
void BuildCityFeatures(GameplaySceneBuild& build);

// The body of the "Build" scene loaded over the board.
void BuildBuildScene(engine::Scene& scene, const ProcessServices& process);

// The body of the "Heist" scene loaded over the board.
void BuildHeistSceneBody(engine::Scene& scene, const ProcessServices& process);

// The body of the "ShutDown" scene loaded over the board.
void BuildShutdownSceneBody(engine::Scene& scene, const ProcessServices& process);

}  // namespace game

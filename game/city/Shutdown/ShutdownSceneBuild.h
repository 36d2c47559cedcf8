#pragma once
// The shutdown scene's body: the rival city's place, the header with the
// rival's picture and name and the dice multiplier, the hint at the bottom,
// the targets' layer and the reward panel. The boot registers it as the
// "ShutDown" scene; ShutdownManager::Initialize fills it once it has loaded.
// The destroyer machine lives with the camera rig in the gameplay scene
// (BuildDestroyerMachine).

namespace engine {
class Scene;
}

namespace game {

struct ProcessServices;
class BuildAndShutdownCamera;
class ShutdownManager;

ShutdownManager* BuildShutdownScene(engine::Scene& scene, const ProcessServices& process);
// The machine's figure on its own canvas over the shutdown view, handed to
// the camera rig.
void BuildDestroyerMachine(engine::Scene& scene, BuildAndShutdownCamera& camera);

}  // namespace game

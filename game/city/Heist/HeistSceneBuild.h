#pragma once
// The heist scene's body: the rival's bank (its name and picture, the prize
// on show, the multiplier badge), the tally board of the three kinds in play,
// the twelve boxes in four columns and three rows (objects "HeistBox0" to
// "HeistBox11", row by row from the right), the mega heist's vault and digit
// plates, the blocker of the entrance and the reward panel (collect button
// "HeistCollectBtn"). The boot registers it as the "Heist" scene;
// HeistManager::Initialize fills it once the scene has loaded.

namespace engine {
class Scene;
}

namespace game {

struct ProcessServices;
class HeistManager;

HeistManager* BuildHeistScene(engine::Scene& scene, const ProcessServices& process);

}  // namespace game

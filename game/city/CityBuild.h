#pragma once
// The city subsystem's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// The build and raid cameras, the build badge, bots, shields, the next heist
// and the attack reports, wired into the hub.
void BuildCityFeatures(GameplaySceneBuild& build);

}  // namespace game

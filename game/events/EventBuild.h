#pragma once
// The events subsystem's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// The album, the event calendar and the live-ops power-ups, wired into the hub.
void BuildEventFeatures(GameplaySceneBuild& build);

}  // namespace game

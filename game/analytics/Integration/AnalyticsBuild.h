#pragma once
// The analytics integration's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// The player snapshots, wired into the hub.
void BuildAnalyticsFeatures(GameplaySceneBuild& build);

}  // namespace game

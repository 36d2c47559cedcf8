#pragma once
// The rewards subsystem's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// XP, quick win, surveys and the daily reward, wired into the hub.
void BuildRewardFeatures(GameplaySceneBuild& build);

}  // namespace game

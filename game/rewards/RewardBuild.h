#pragma once
// The rewards subsystem's part of the gameplay scene.

namespace game {

struct GameplaySceneBuild;

// XP, quick win, surveys, the daily reward and the reward panel, wired into
// the hub and the UI hub's slots.
void BuildRewardFeatures(GameplaySceneBuild& build);

}  // namespace game

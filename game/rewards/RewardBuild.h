#pragma once
// The rewards subsystem's part of the gameplay scene, and the level-up scene.

namespace engine {
class Scene;
}

namespace game {

struct GameplaySceneBuild;

// XP, quick win, surveys, the daily reward, the reward panel and the level-up
// door, wired into the hub and the UI hub's slots.
void BuildRewardFeatures(GameplaySceneBuild& build);

// The body of the level-up scene ("LevelUp"), loaded over the board.
void BuildLevelUpSceneBody(engine::Scene& scene);

}  // namespace game

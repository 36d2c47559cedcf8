#pragma once
// The level-up scene, loaded over the board (or the build view) for a
// level-up or the net-worth view: its view and its controller.

namespace engine {
class Scene;
}

namespace game {

void BuildLevelUpScene(engine::Scene& scene);

}  // namespace game

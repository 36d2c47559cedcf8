#pragma once
// Builds board rush's panel under the scene's panels and takes the HUD's
// board-rush button as its icon, with a countdown label under it.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace game {

class BoardRushView;

// `icon` may be absent (a scene without the HUD): the panel then has no icon.
BoardRushView* BuildBoardRushView(engine::Scene& scene, engine::GameObject* panels,
                                  engine::ui::Button* icon);

}  // namespace game

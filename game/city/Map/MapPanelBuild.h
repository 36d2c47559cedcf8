#pragma once
// The city map panel of the gameplay scene, with its entry template.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class MapPanelScript;

MapPanelScript* BuildMapPanel(engine::Scene& scene, engine::GameObject* panelsParent);

}  // namespace game

#pragma once
// Builds the cloud curtain under `root`: a canvas over everything with the
// clouds, the raid animation with each raid kind's image for the rival's
// picture and its caption, and the mega heist's stars; hidden until a
// transition opens it.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class TransitionPanelManager;

TransitionPanelManager* BuildTransitionPanelManager(engine::Scene& scene, engine::GameObject* root);

}  // namespace game

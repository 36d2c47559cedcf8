#pragma once
// Builds the profile panel with its name, upload and gallery-path panels.

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class ProfilePanelScript;

ProfilePanelScript* BuildProfilePanel(engine::Scene& scene, engine::GameObject* panels,
                                      int avatarCount);

}  // namespace game

#pragma once
// The community chest's objects: on the board the chest with its open button
// and bubble, the main, not-enough-friends and info panels and the curtain
// (BuildCommunityChest, from the social build entry); and the body of the
// "CommunityChest" scene (BuildCommunityChestSceneBody, from the boot).

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class CommunityChestController;

void BuildCommunityChest(engine::Scene& scene, engine::GameObject* panels,
                         CommunityChestController& controller);
void BuildCommunityChestSceneBody(engine::Scene& scene);

}  // namespace game

#pragma once
// The jail's look, built in code: the whistle, the bars, the panel with the
// multiplier, the chances left and the two jail dice, the win and lose
// panels, and the bottom panel with the jail's roll button ("JailRollBtn").

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class JailManager;

JailManager* BuildJailManager(engine::Scene& scene, engine::Transform* parent);

}  // namespace game

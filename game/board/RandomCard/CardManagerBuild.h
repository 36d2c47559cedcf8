#pragma once
// The chance cards' look, built in code: the container over the board with
// its full-screen tap target ("ChanceCardBtn") and the four card templates.

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class CardManager;

CardManager* BuildCardManager(engine::Scene& scene, engine::Transform* parent);

}  // namespace game

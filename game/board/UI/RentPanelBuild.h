#pragma once
// The rent manager with its panel, built in code: the rival's picture and
// name under a header in the tile's colour, the rent of every house level,
// the landed level's rent with the multiplier, the rent-frenzy badge and the
// collect button (RentCollectBtn).

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class RentManager;

RentManager* BuildRentManager(engine::Scene& scene, engine::Transform* parent);

}  // namespace game

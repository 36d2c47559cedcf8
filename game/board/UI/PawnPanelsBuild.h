#pragma once
// The pawn panels, built in code: the shelf (a grid of slots
// PawnShelfItem0.., the count of owned pawns, ButtonClose) and the intro's
// pawn choice (firstOptionPawn, secondOptionPawn, thirdOptionPawn).

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace game {

class PawnSelectionTutorial;
class PawnShelfView;

PawnShelfView* BuildPawnShelfView(engine::Scene& scene, engine::Transform* parent);
PawnSelectionTutorial* BuildPawnSelectionTutorial(engine::Scene& scene, engine::Transform* parent);

}  // namespace game

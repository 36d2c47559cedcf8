#pragma once
// Moves and turns the pawn. The board lies in the x-y plane of the world;
// the pawn never changes its height (z): hops and falls are animation states.

#include <functional>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class CharacterMove : public engine::Component {
 public:
  engine::Transform* characterTransform = nullptr;    // the pawn's root; the camera follows it
  engine::Transform* CharacterModelRotate = nullptr;  // turns the model
  float speed = 520.0f;                               // units per second, normal hop
  float speedSpecialJump = 300.0f;                    // units per second, special jump
  engine::Vector3 midlePoint{};                       // half-way point of the current hop

  // The facing the model was last turned to (degrees about the vertical axis).
  int facing = 0;

  // Normal hop to the tile centre `target`.
  engine::Routine MoveToPosition(engine::Vector3 target, std::function<void()> fallAnimation,
                                 std::function<void()> enterAction);
  // Special-jump hop; the landing (islastMove) runs the enter action on arrival.
  engine::Routine MoveToPositionSpecialJump(engine::Vector3 target,
                                            std::function<void()> fallAnimation,
                                            std::function<void()> enterAction, bool islastMove);
  // Glides to a point at `speed` or `speedSpecialJump`.
  engine::Routine MoveCharacterIE(engine::Vector3 target);
  engine::Routine MoveCharacterSpecialJumpIE(engine::Vector3 target);

  void SetCharacterRotation(int angle);
  // Moves the pawn to the board-plane position of `position`, keeping its height.
  void SetCharacterPos(engine::Vector3 position);

  engine::Transform& Root() const { return characterTransform ? *characterTransform : transform(); }

 private:
  engine::Routine Glide(engine::Vector3 target, float unitsPerSecond);
  engine::Vector3 OnPlane(engine::Vector3 target) const;
};

}  // namespace game

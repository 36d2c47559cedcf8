#pragma once
// The pawn on the board: runs one step of a walk, from the tile it stands on
// to the next, as a normal hop or as part of the special jump.

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace game {

class BoardManager;
class BoardTile;
class CharacterAnimation;
class CharacterMove;

class CharacterManager : public engine::Component {
 public:
  CharacterMove* characterMove = nullptr;
  CharacterAnimation* characterAnimation = nullptr;
  // The wait of every step's delays.
  static constexpr double jumpDelay = 0.1;

  // The board the pawn walks (its tiles shake after a special jump).
  BoardManager* board = nullptr;

  // One step to `tile`; `remainingMoves` counts this step. Ends when the pawn
  // stands on the tile.
  engine::Routine Step(BoardTile* tile, std::function<void()> enterAction, int remainingMoves,
                       bool specialJump);

  void SetCharacterPos(engine::Vector3 position);
  void SetCharacterRotation(int angle);

 protected:
  void Awake() override;
};

}  // namespace game

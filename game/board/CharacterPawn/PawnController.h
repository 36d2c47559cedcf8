#pragma once
// The pawns the player owns and the active pawn's figure on the board.
// Stand-in until the pawn inventory is built: the board always shows one
// figure, created on the pawn's saved tile. The feature's own issue fills in
// these operations here; callers keep calling them as they are.

#include "engine/scene/Component.h"
#include "game/core/Features/BoardFeatures.h"

namespace game {

class BoardManager;
class CharacterManager;

class PawnController : public engine::Component, public IPawnController {
 public:
  BoardManager* boardManager = nullptr;
  // The figure now on the board; none before the first InstantiatePawn.
  CharacterManager* activePawn = nullptr;

  // Replaces the figure on the board and puts it on its tile.
  void InstantiatePawn() override;
  // The saved pawn document's active pawn (Hat before there is one).
  config::PawnType GetActivePawnType() override;
  // The theme at the pawn's value in the pawn configuration; a value outside
  // it logs "Index out of range for pawn theme." and gives entry 0.
  const config::PawnDataSO::PawnTheme* GetPawnTheme(config::PawnType pawnType) override;
};

}  // namespace game

#pragma once
// The pawns: owned, active and on the board. Every operation does nothing by default.

#include "game/core/config/PawnDataSO.h"

namespace game {

class IPawnController {
 public:
  virtual ~IPawnController() = default;
  // Creates the active pawn on its saved tile.
  virtual void InstantiatePawn() {}
  // The active pawn (from the saved pawn document).
  virtual config::PawnType GetActivePawnType() { return config::PawnType::Hat; }
  // Adds the pawn to the owned pawns.
  virtual void GetNewPawn(config::PawnType /*pawnType*/) {}
  // Makes the pawn the active one.
  virtual void ChangeActivePawn(config::PawnType /*pawnType*/) {}
  // Starts the swap of the figure on the board to the active pawn (holding
  // the roll meanwhile when `stopRoll`).
  virtual void ChangePawnIE(bool /*stopRoll*/) {}
  // Opens the pawn shelf.
  virtual void OpenViewPanel() {}
  // The look of a pawn; none when the pawns are not configured.
  virtual const config::PawnDataSO::PawnTheme* GetPawnTheme(config::PawnType /*pawnType*/) {
    return nullptr;
  }
};

}  // namespace game

#pragma once
// The board's layout and the pawn's walk. Every operation does nothing by default.

#include "engine/routine/Routine.h"

namespace game {

class IBoardManager {
 public:
  virtual ~IBoardManager() = default;
  // Lays out the current city's board and places the pawn on its saved tile.
  virtual void SetupBoard() {}
  // Walks the pawn `moveCount` tiles (or jumps, for a special roll).
  virtual void MoveCharacter(int /*moveCount*/, bool /*specialJump*/) {}
  // Every tile's price label, for the current city and bonuses.
  virtual void UpdateTilesText() {}
  // Shows or hides the scenery around the tiles.
  virtual void SetEnvironmentActive(bool /*active*/) {}
  // The side of the board the pawn's camera looks from (0 to 3).
  virtual int CameraOffsetSideIndex() const { return 0; }
  virtual void PlayShineForAllTiles() {}
  // The new-city steps of the pawn: the old pawn goes, a new one comes on the
  // start tile.
  virtual void DestroyCharacter() {}
  virtual void putPawnOnBoard() {}
  virtual void ResetCharacterStartingTile() {}
  virtual void SetCharacterStartingTile() {}
  // Places the saved house tokens; the caller waits for it.
  virtual engine::Routine DistributeHouseTokensIE() { co_return; }
};

}  // namespace game

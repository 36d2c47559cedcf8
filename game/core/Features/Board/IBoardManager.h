#pragma once
// The board's layout and the pawn's walk. Every operation does nothing by default.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class IBoardTile;
class ICharacterReactionManager;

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
  // The decorative figures of the scenery shown now; none when it has none.
  virtual ICharacterReactionManager* CharacterReactions() { return nullptr; }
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

  // ---- the tiles as the pick-ups on them see them ----
  virtual int TileCount() const { return 0; }
  virtual IBoardTile* TileAt(int /*index*/) { return nullptr; }
  // The tile the pawn stands on.
  virtual int PawnTileIndex() const { return 0; }
  // Whether tile `index` may carry a shield pick-up or a new tournament
  // token: no railroad, chance or community-chest tile, no corner, no rent
  // target, pick-up or tournament token on it (nor a saved token tile), and
  // not the pawn's tile.
  virtual bool IsShieldableTile(int /*index*/) const { return false; }
  // Tile `index` carries no rent target, shield or tournament token.
  virtual bool IsTileEmpty(int /*index*/) const { return false; }
  // Marks tile `index` as carrying a tournament token, or no longer.
  virtual void SetTournamentToken(int /*index*/, bool /*has*/) {}
  // Landing actions on tile `index`, run after the tile's own.
  virtual void AddLandingAction(int /*index*/, const void* /*target*/,
                                const std::string& /*operation*/,
                                std::function<void()> /*action*/) {}
  virtual void RemoveLandingAction(int /*index*/, const void* /*target*/,
                                   const std::string& /*operation*/) {}
  // A pick-up's figure drawn on tile `index` (the caller destroys it);
  // nothing without a board view.
  virtual engine::GameObject* CreateTilePickup(int /*index*/, const std::string& /*name*/) {
    return nullptr;
  }
  // A tournament token's figure on tile `index` (the caller destroys it);
  // nothing without a board view.
  virtual engine::GameObject* CreateTileToken(int /*index*/, const std::string& /*name*/) {
    return nullptr;
  }
};

}  // namespace game

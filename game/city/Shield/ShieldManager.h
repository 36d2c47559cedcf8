#pragma once
// The shield pick-ups on the board. A fixed number of pick-ups stand on
// shieldable tiles, kept in "ShieldedTilesIndex"; a move that ends on one
// gives as many shields as the dice multiplier (the wallet turns those over
// the maximum into dice) and moves the pick-up to another tile drawn at
// random. While the shield tutorial is unseen one pick-up stands on tile 19
// (or 21), where the tutorial lands the pawn, and tile 6 gets none.

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/Features/City/IShieldManager.h"

namespace game {

class IBoardManager;

class ShieldManager : public engine::Component, public IShieldManager {
 public:
  static constexpr int kTutorialTile = 19;
  static constexpr int kTutorialSecondTile = 21;
  static constexpr int kTutorialExcludedTile = 6;
  static constexpr const char* kShieldAction = "ShieldAction";

  IBoardManager* boardManager = nullptr;
  // The pick-up figure on each tile that carries one.
  std::map<int, engine::GameObject*> shieldGameObjects;

  void CreateShieldTiles() override;
  // The landing on a pick-up.
  void ShieldAction();

  std::vector<int> GetToBeShieldedTiles();
  std::vector<int> GetOldShieldedTiles();
  // Draws up to `count` new tiles; fewer when the board runs out of
  // shieldable tiles. `count` -1 gives every candidate.
  std::vector<int> GenerateNewShieldableTiles(int count);
  void SetUpShield(int index);
  void ChangeShieldTile(int oldIndex);
  void PrintShieldableTiles();

 private:
  void RemovePickup(int index);
  std::vector<int> Candidates() const;
};

}  // namespace game

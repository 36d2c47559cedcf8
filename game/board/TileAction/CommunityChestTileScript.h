#pragma once
// A community chest tile: the landing counts towards the community chest.

#include "game/board/Board/BoardTile.h"

namespace game {

class CommunityChestTileScript : public BoardTile {
 public:
  // Landing handler.
  void AddCommunityTileReward();
};

}  // namespace game

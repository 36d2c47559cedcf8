#pragma once
// A tile of the board, as the wallet sees it.

#include <string>

namespace engine {
class Transform;
}

namespace game {

// A tile of the board, as the wallet sees it: where its pick-ups fly from.
class IBoardTile {
 public:
  virtual ~IBoardTile() = default;
  virtual engine::Transform* GetTileCenter() const = 0;
  // The tile's object name, which analytics report as the tile.
  virtual std::string GetTileName() const = 0;
};

}  // namespace game

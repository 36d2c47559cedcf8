// The board's tiles as the features that put pick-ups on them see them.

#include "game/board/Board/BoardManager.h"
#include "game/board/TileAction/ChanceTileScript.h"
#include "game/board/TileAction/CommunityChestTileScript.h"
#include "game/board/TileAction/RailroadTileScript.h"

namespace game {

IBoardTile* BoardManager::TileAt(int index) {
  return index >= 0 && index < int(tiles.size()) ? tiles[std::size_t(index)] : nullptr;
}

bool BoardManager::IsShieldableTile(int index) const {
  if (index < 0 || index >= int(tiles.size())) return false;
  const BoardTile* tile = tiles[std::size_t(index)];
  if (tile == nullptr || tile->isCorner || tile->isHeistOrShoutDownTile) return false;
  if (dynamic_cast<const RailroadTileScript*>(tile) ||
      dynamic_cast<const ChanceTileScript*>(tile) ||
      dynamic_cast<const CommunityChestTileScript*>(tile))
    return false;
  return tile->IsEmpty() && !tile->HasPawn();
}

void BoardManager::AddLandingAction(int index, const void* target, const std::string& operation,
                                    std::function<void()> action) {
  if (index >= 0 && index < int(tiles.size()) && tiles[std::size_t(index)])
    tiles[std::size_t(index)]->AddTileAction(target, operation, std::move(action));
}

void BoardManager::RemoveLandingAction(int index, const void* target,
                                       const std::string& operation) {
  if (index >= 0 && index < int(tiles.size()) && tiles[std::size_t(index)])
    tiles[std::size_t(index)]->RemoveTileAction(target, operation);
}

engine::GameObject* BoardManager::CreateTilePickup(int index, const std::string& name) {
  if (!pickupLook || index < 0 || index >= int(tiles.size()) || !tiles[std::size_t(index)])
    return nullptr;
  return pickupLook(*tiles[std::size_t(index)], name);
}

}  // namespace game

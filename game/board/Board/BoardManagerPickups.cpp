// The board's tiles as the features that put pick-ups on them see them.

#include "game/board/Board/BoardManager.h"

#include <algorithm>

#include "game/board/TileAction/ChanceTileScript.h"
#include "game/board/TileAction/CommunityChestTileScript.h"
#include "game/board/TileAction/RailroadTileScript.h"
#include "game/core/Data/TournamentSingleJsonData.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

// An index off the board gives null and is not wrapped around the ring, so 40 on a 40-tile board
// is not tile 0.
IBoardTile* BoardManager::TileAt(int index) {
  return index >= 0 && index < int(tiles.size()) ? tiles[std::size_t(index)] : nullptr;
}

// Goes from fixed properties to passing ones: place and kind of tile first, then saved tokens,
// then what stands there now.
bool BoardManager::IsShieldableTile(int index) const {
  if (index < 0 || index >= int(tiles.size())) return false;
  const BoardTile* tile = tiles[std::size_t(index)];
  if (tile == nullptr || tile->isCorner || tile->isHeistOrShoutDownTile) return false;
  if (dynamic_cast<const RailroadTileScript*>(tile) ||
      dynamic_cast<const ChanceTileScript*>(tile) ||
      dynamic_cast<const CommunityChestTileScript*>(tile))
    return false;
  // A saved token tile counts before the tournament has put its token back.
  if (const DataManager* data = DataManager::Instance(); data && data->TournamentSingleJson) {
    const std::vector<int>& tokens = data->TournamentSingleJson->TokenTilesIndex;
    // With tokens saved on 5 and 12, tile 12 is refused here even while it still reports itself
    // empty.
    if (std::find(tokens.begin(), tokens.end(), index) != tokens.end()) return false;
  }
  return tile->IsEmpty() && !tile->HasPawn();
}

// An index off the board counts as not empty, so a search for a free tile passes over it.
bool BoardManager::IsTileEmpty(int index) const {
  return index >= 0 && index < int(tiles.size()) && tiles[std::size_t(index)] &&
         tiles[std::size_t(index)]->IsEmpty();
}

// Sets only the flag; the figure is drawn separately by CreateTileToken.
void BoardManager::SetTournamentToken(int index, bool has) {
  if (index >= 0 && index < int(tiles.size()) && tiles[std::size_t(index)])
    tiles[std::size_t(index)]->HasSingleTournamentToken = has;
}

// Null also when the board's view has set no look, so callers must be ready to go on without a
// figure.
engine::GameObject* BoardManager::CreateTileToken(int index, const std::string& name) {
  if (!tokenLook || index < 0 || index >= int(tiles.size()) || !tiles[std::size_t(index)])
    return nullptr;
  return tokenLook(*tiles[std::size_t(index)], name);
}

// For an index off the board the action is dropped without a message. RemoveLandingAction takes
// the same target and operation, so the caller has to keep both.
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

// Follows the same rules as CreateTileToken, but draws through the pick-up look.
engine::GameObject* BoardManager::CreateTilePickup(int index, const std::string& name) {
  if (!pickupLook || index < 0 || index >= int(tiles.size()) || !tiles[std::size_t(index)])
    return nullptr;
  return pickupLook(*tiles[std::size_t(index)], name);
}

}  // namespace game

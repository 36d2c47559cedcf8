// Fuzz target: the board description reader.
// Input: the text of a board bundle. A description that reads must be one the
// walk can use: forty tiles on the ring, the start tile first.

#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "game/board/Board/BoardDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  const auto loaded = game::ParseBoardDescription(fuzzsupport::AsText(data, size), "fuzz");
  if (!loaded.board) {
    if (loaded.error.empty()) std::abort();
    return 0;
  }
  const game::BoardDescription& board = *loaded.board;
  if (board.tiles.size() != std::size_t(game::BoardDescription::kTileCount)) std::abort();
  if (board.tiles.front().kind != game::TileKind::Go) std::abort();
  for (const auto& tile : board.tiles) {
    if (tile.gridX < 0 || tile.gridX >= board.gridSize || tile.gridY < 0 ||
        tile.gridY >= board.gridSize)
      std::abort();
    (void)board.ColorOf(tile);
  }
  return 0;
}

#pragma once
// The board as data: the tiles in walking order with their kind, Persian
// name, colour, facing, flags and place on the square ring, plus the colours
// the board is drawn with. Shipped as content (a JSON file per board) and read
// strictly: a description that would break the walk or the landing rules is
// refused with the file and the JSON path of the first problem.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::content {
class ContentSystem;
}

namespace game {

enum class TileKind { Go, Color, Utility, Railroad, Tax, Jail, Chance, CommunityChest, Empty };

// The colour of a colour tile's set, in the values the saved levels use.
enum class TileColor { Brown, LightBlue, Pink, Orange, Red, Yellow, Green, DarkBlue };
// Every colour, in the order of their values.
inline constexpr std::array<TileColor, 8> kAllTileColors{
    TileColor::Brown, TileColor::LightBlue, TileColor::Pink,  TileColor::Orange,
    TileColor::Red,   TileColor::Yellow,    TileColor::Green, TileColor::DarkBlue};

const char* TileKindName(TileKind kind);
std::optional<TileKind> ParseTileKind(std::string_view name);
const char* TileColorName(TileColor color);
std::optional<TileColor> ParseTileColor(std::string_view name);

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct TileDescription {
  int index = 0;
  TileKind kind = TileKind::Empty;
  std::string name;                // Persian, shown on the tile
  std::optional<TileColor> color;  // colour tiles only
  int colorIndex = 0;              // the tile's number within its colour (names its saved level)
  int rotation = 0;                // the pawn's facing: 0, 90, 180 or 270
  bool corner = false;
  bool raid = false;         // a raid (railroad) tile
  int gridX = 0, gridY = 0;  // cell on the square ring, 0 .. gridSize-1
};

struct BoardDescription {
  static constexpr int kTileCount = 40;
  std::string name;
  int gridSize = 11;
  std::vector<TileDescription> tiles;
  std::map<std::string, Rgb> palette;  // by colour name and by tile kind name

  // The colour a tile is drawn with: its set colour, else its kind's.
  Rgb ColorOf(const TileDescription& tile) const;
};

struct BoardLoadResult {
  std::optional<BoardDescription> board;
  std::string error;  // "<file>: <json path>: <problem>" when board is empty
};

// Parses and checks a description; `source` names it in errors.
BoardLoadResult ParseBoardDescription(std::string_view text, const std::string& source);

// The board shipped with the game, used when a board's own content is missing or broken.
inline constexpr const char* kDefaultBoardKey = "Board_Default";

// The shipped board's description as built into the program (the text of the
// Board_Default bundle the game shipped with).
std::string_view ShippedBoardText();

// Loads the board bundle of `boardKey` through the content system (its size
// and SHA-256 checked against the catalog); when that fails (logged), the
// bundle of the shipped default, and when that fails too (logged), the
// shipped board built into the program. Shipped bundles are ready at once; a
// bundle that would need a download first counts as failed.
BoardLoadResult LoadBoardOrDefault(platform::content::ContentSystem& content,
                                   const std::string& boardKey);

}  // namespace game

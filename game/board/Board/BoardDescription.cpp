/*
 * Reads a board from JSON text, checks it, and falls back to other sources when one fails. The
 * readers throw a Problem at the first thing wrong, and ParseBoardDescription turns it into an
 * error text with its JSON path. ReadTile checks a tile by itself; CheckBoard then checks what
 * only the whole ring can show. LoadBoardOrDefault tries the asked key, the default key and the
 * text built into the game in that order, with the same parsing for each.
 */
#include "game/board/Board/BoardDescription.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/content/ContentSystem.h"

namespace game {

namespace {

// Searched in both directions by TileKindName and ParseTileKind, so the order is free. The names
// are also palette keys through ColorOf, so renaming one affects both the tiles and the palette of
// a board file.
constexpr std::array<std::pair<TileKind, const char*>, 9> kKindNames = {{
    {TileKind::Go, "Go"},
    {TileKind::Color, "Color"},
    {TileKind::Utility, "Utility"},
    {TileKind::Railroad, "Railroad"},
    {TileKind::Tax, "Tax"},
    {TileKind::Jail, "Jail"},
    {TileKind::Chance, "Chance"},
    {TileKind::CommunityChest, "CommunityChest"},
    {TileKind::Empty, "Empty"},
}};

// Indexed by the numeric value of TileColor, so the order must match the enumerators counted from
// 0.
constexpr std::array<const char*, 8> kColorNames = {"Brown", "LightBlue", "Pink",  "Orange",
                                                    "Red",   "Yellow",    "Green", "DarkBlue"};

using nlohmann::json;

// A problem at a JSON path; thrown inside the parser only and turned into the
// load result's error.
struct Problem {
  // Written from the root, such as $.tiles[3].kind.
  std::string path;
  std::string what;
};

// The result refers into object and is valid only while that document lives. A missing member is
// reported at the path of the object that lacks it.
const json& Member(const json& object, const std::string& path, const char* name) {
  auto it = object.find(name);
  if (it == object.end()) throw Problem{path, std::string("missing member \"") + name + "\""};
  return *it;
}

std::string ReadString(const json& object, const std::string& path, const char* name) {
  const json& v = Member(object, path, name);
  if (!v.is_string()) throw Problem{path + "." + name, "must be a string"};
  return v.get<std::string>();
}

// A JSON integer that fits an int, else the problem at `path` (a wider number
// is refused rather than cut to 32 bits).
int CheckedInt(const json& v, const std::string& path) {
  if (!v.is_number_integer()) throw Problem{path, "must be an integer"};
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Each sign is compared in its own type. Read as a signed 64-bit number, 18446744073709551615
  // would turn into -1 and seem to fit.
  const bool fits = v.is_number_unsigned()
                        ? v.get<std::uint64_t>() <= std::uint64_t(kMax)
                        : v.get<std::int64_t>() >= kMin && v.get<std::int64_t>() <= kMax;
  if (!fits) throw Problem{path, "integer out of range of 32-bit integer"};
  return int(v.get<std::int64_t>());
}

int ReadInt(const json& object, const std::string& path, const char* name) {
  return CheckedInt(Member(object, path, name), path + "." + name);
}

// The fallback covers only a missing member; a present one of another type, such as "true" in
// quotes, is still a problem.
bool ReadBool(const json& object, const std::string& path, const char* name, bool fallback) {
  auto it = object.find(name);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) throw Problem{path + "." + name, "must be true or false"};
  return it->get<bool>();
}

std::optional<Rgb> ParseRgb(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  for (std::size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  auto byte = [&](std::size_t at) {
    // Reads two digits at an offset, already checked to be hexadecimal: "#1a2b3c" gives 26, 43 and
    // 60 from offsets 1, 3 and 5.
    return static_cast<uint8_t>(std::strtoul(text.substr(at, 2).c_str(), nullptr, 16));
  };
  return Rgb{byte(1), byte(3), byte(5)};
}

TileDescription ReadTile(const json& t, const std::string& path, int position, int gridSize) {
  if (!t.is_object()) throw Problem{path, "a tile must be an object"};
  TileDescription tile;
  tile.index = ReadInt(t, path, "index");
  // The index repeats the tile's place in the array, so a tile that was moved or left out is
  // reported here instead of silently shifting the ones after it.
  if (tile.index != position)
    throw Problem{path + ".index", "is " + std::to_string(tile.index) + ", expected " +
                                       std::to_string(position) + " (tiles are in walking order)"};
  const std::string kind = ReadString(t, path, "kind");
  auto parsed = ParseTileKind(kind);
  if (!parsed) throw Problem{path + ".kind", "unknown tile kind \"" + kind + "\""};
  tile.kind = *parsed;
  tile.name = ReadString(t, path, "name");
  // The search also finds nothing in an empty string, so one test refuses both an empty name and
  // one of only spaces and tabs.
  if (tile.name.find_first_not_of(" \t") == std::string::npos)
    throw Problem{path + ".name", "must not be empty"};
  // After this branch tile.color is set for Color tiles and for no others; ColorOf and CheckBoard
  // test it instead of the kind.
  if (tile.kind == TileKind::Color) {
    const std::string color = ReadString(t, path, "color");
    tile.color = ParseTileColor(color);
    if (!tile.color) throw Problem{path + ".color", "unknown colour \"" + color + "\""};
    tile.colorIndex = ReadInt(t, path, "colorIndex");
    if (tile.colorIndex < 0) throw Problem{path + ".colorIndex", "must not be negative"};
  } else if (t.contains("color")) {
    throw Problem{path + ".color", "only colour tiles carry a colour"};
  }
  tile.rotation = ReadInt(t, path, "rotation");
  if (tile.rotation != 0 && tile.rotation != 90 && tile.rotation != 180 && tile.rotation != 270)
    throw Problem{path + ".rotation", "must be 0, 90, 180 or 270"};
  tile.corner = ReadBool(t, path, "corner", false);
  tile.raid = ReadBool(t, path, "raid", false);
  if (tile.raid && tile.kind != TileKind::Railroad)
    throw Problem{path + ".raid", "only railroad tiles are raid tiles"};
  const json& grid = Member(t, path, "grid");
  if (!grid.is_array() || grid.size() != 2 || !grid[0].is_number_integer() ||
      !grid[1].is_number_integer())
    throw Problem{path + ".grid", "must be [column, row]"};
  // The test above proves only that both are integers; CheckedInt adds the 32-bit limit before the
  // grid bounds are compared. A gridSize of 11 allows 0 to 10.
  tile.gridX = CheckedInt(grid[0], path + ".grid[0]");
  tile.gridY = CheckedInt(grid[1], path + ".grid[1]");
  if (tile.gridX < 0 || tile.gridX >= gridSize || tile.gridY < 0 || tile.gridY >= gridSize)
    throw Problem{path + ".grid", "lies outside the " + std::to_string(gridSize) + "x" +
                                      std::to_string(gridSize) + " grid"};
  return tile;
}

// Needs the full tile list, since front() requires at least one tile; ReadBoard calls it after its
// count check.
void CheckBoard(const BoardDescription& board) {
  const auto& tiles = board.tiles;
  if (tiles.front().kind != TileKind::Go) throw Problem{"$.tiles[0].kind", "tile 0 must be Go"};
  std::set<std::pair<int, int>> cells;
  std::set<std::pair<int, int>> colorSlots;
  bool anyRaid = false;
  const int n = int(tiles.size());
  for (int i = 0; i < n; ++i) {
    const auto& t = tiles[i];
    const std::string path = "$.tiles[" + std::to_string(i) + "]";
    // insert reports false when the value is already in the set, so the set doubles as the
    // duplicate test; colorSlots below works the same way.
    if (!cells.insert({t.gridX, t.gridY}).second)
      throw Problem{path + ".grid", "shares its cell with another tile"};
    // The modulo makes tile 0 the follower of the last tile, so the ring has to close.
    const auto& next = tiles[(i + 1) % n];
    // The sum is the number of steps along rows and columns. From (0,0), the cell (0,1) gives 1
    // and passes, while the diagonal (1,1) gives 2 and is refused.
    if (std::abs(next.gridX - t.gridX) + std::abs(next.gridY - t.gridY) != 1)
      throw Problem{path + ".grid", "is not next to the following tile on the ring"};
    if (t.color && !colorSlots.insert({int(*t.color), t.colorIndex}).second)
      throw Problem{path + ".colorIndex", std::string("another ") + TileColorName(*t.color) +
                                              " tile has the same index (they would share "
                                              "their saved level)"};
    anyRaid = anyRaid || t.raid;
  }
  if (!anyRaid) throw Problem{"$.tiles", "the board needs at least one raid tile"};
}

BoardDescription ReadBoard(const json& root) {
  if (!root.is_object()) throw Problem{"$", "the board must be a JSON object"};
  BoardDescription board;
  board.name = ReadString(root, "$", "name");
  // Read before the tiles because ReadTile checks each cell against it.
  board.gridSize = ReadInt(root, "$", "gridSize");
  if (board.gridSize < 3) throw Problem{"$.gridSize", "must be at least 3"};
  const json& tiles = Member(root, "$", "tiles");
  if (!tiles.is_array()) throw Problem{"$.tiles", "must be an array"};
  if (int(tiles.size()) != BoardDescription::kTileCount)
    throw Problem{"$.tiles", "holds " + std::to_string(tiles.size()) + " tiles, expected " +
                                 std::to_string(BoardDescription::kTileCount)};
  for (std::size_t i = 0; i < tiles.size(); ++i)
    board.tiles.push_back(
        ReadTile(tiles[i], "$.tiles[" + std::to_string(i) + "]", int(i), board.gridSize));
  // The palette may be missing, but one bad entry in it rejects the whole board.
  if (auto it = root.find("palette"); it != root.end()) {
    if (!it->is_object()) throw Problem{"$.palette", "must be an object"};
    for (auto p = it->begin(); p != it->end(); ++p) {
      auto rgb = p->is_string() ? ParseRgb(p->get<std::string>()) : std::nullopt;
      if (!rgb) throw Problem{"$.palette." + p.key(), "must be a colour \"#rrggbb\""};
      // Key names are not checked. ColorOf asks only for kind and colour names, so a misspelt key
      // leaves its tiles in the grey fallback.
      board.palette[p.key()] = *rgb;
    }
  }
  CheckBoard(board);
  return board;
}

}  // namespace

const char* TileKindName(TileKind kind) {
  for (const auto& [k, name] : kKindNames)
    if (k == kind) return name;
  return "?";
}

std::optional<TileKind> ParseTileKind(std::string_view name) {
  for (const auto& [k, n] : kKindNames)
    if (name == n) return k;
  return std::nullopt;
}

const char* TileColorName(TileColor color) {
  const auto i = static_cast<std::size_t>(color);
  // A value outside the enumerators gives "?" instead of reading past the array.
  return i < kColorNames.size() ? kColorNames[i] : "?";
}

std::optional<TileColor> ParseTileColor(std::string_view name) {
  for (std::size_t i = 0; i < kColorNames.size(); ++i)
    if (name == kColorNames[i]) return static_cast<TileColor>(i);
  return std::nullopt;
}

Rgb BoardDescription::ColorOf(const TileDescription& tile) const {
  // A parsed Color tile looks up its colour, such as "Red", and other tiles their kind, such as
  // "Tax".
  const char* key = tile.color ? TileColorName(*tile.color) : TileKindName(tile.kind);
  if (auto it = palette.find(key); it != palette.end()) return it->second;
  return Rgb{200, 200, 200};
}

BoardLoadResult ParseBoardDescription(std::string_view text, const std::string& source) {
  BoardLoadResult result;
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    result.error = source + ": not JSON: " + e.what();
    return result;
  }
  try {
    // The board is assigned only when ReadBoard returns, so a half-read one does not reach the
    // caller. Only Problem is caught, so a new reader must test a value's type before get, or the
    // JSON library's own exception would escape.
    result.board = ReadBoard(root);
  } catch (const Problem& p) {
    result.error = source + ": " + p.path + ": " + p.what;
  }
  return result;
}

namespace {

// The board of one key, or why there is none.
BoardLoadResult LoadBoardBundle(platform::content::ContentSystem& content, const std::string& key) {
  using platform::content::OperationStatus;
  platform::content::ContentHandle handle = content.Load(key);
  // A shipped bundle is read and checked at the first pump.
  for (int pump = 0; pump < 3 && !handle.IsDone(); ++pump) content.Pump();
  BoardLoadResult result;
  // A load still unfinished after three pumps is treated as absent rather than waited for.
  if (!handle.IsDone()) {
    result.error = "the bundle " + key + " is not on the device";
  } else if (handle.Status() != OperationStatus::Succeeded) {
    result.error = handle.Error();
  } else {
    const auto asset = handle.Result();
    // Parsed before the handle is released, while the asset's bytes are still held.
    result = ParseBoardDescription(asset->bytes, key + " (" + asset->file + ")");
  }
  // The branches above set the result without returning, so each of them reaches this release.
  handle.Release();
  return result;
}

}  // namespace

BoardLoadResult LoadBoardOrDefault(platform::content::ContentSystem& content,
                                   const std::string& boardKey) {
  // When the default key itself is asked for, this step is skipped, so the same bundle is not
  // loaded twice.
  if (boardKey != kDefaultBoardKey) {
    auto own = LoadBoardBundle(content, boardKey);
    if (own.board) return own;
    engine::Log::Error("Board content: ", own.error, "; the shipped board ", kDefaultBoardKey,
                       " is used");
  }
  auto fallback = LoadBoardBundle(content, kDefaultBoardKey);
  if (fallback.board) return fallback;
  engine::Log::Error("Board content: ", fallback.error,
                     "; the shipped board built into the game is used");
  // The built-in text passes through the same checks as a bundle. If it fails too, the result
  // holds an error and no board, so callers still have to test board.
  auto builtIn = ParseBoardDescription(ShippedBoardText(), "the built-in board");
  if (!builtIn.board) engine::Log::Error("Board content: ", builtIn.error);
  return builtIn;
}

}  // namespace game

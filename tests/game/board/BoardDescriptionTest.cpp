// The board description: the shipped board is a valid 40-tile ring with the
// layout the rules expect, and broken descriptions are refused with the JSON
// path of the problem; a broken board key falls back to the shipped board.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/board/Board/BoardDescription.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentSystem.h"
#include "platform/net/HttpClient.h"
#include "tests/support/TempDir.h"

namespace boardtest {
namespace {

using game::TileKind;

// The path is built from a compile-time macro, not from the working directory, so the tests read
// the assets of the source tree.
std::filesystem::path AssetDir() {
  return std::filesystem::path(GAME_SOURCE_DIR) / "assets";
}

std::filesystem::path ShippedBoardFile() {
  return AssetDir() / "content" / "boards" / "Board_Default.json";
}

// Reads the file again on each call, so a caller may break its copy without touching another's. A
// missing file makes the parse throw, which fails the calling test.
nlohmann::json ShippedJson() {
  std::ifstream in(ShippedBoardFile());
  return nlohmann::json::parse(in);
}

// Tallies kinds and colours in one pass over the tiles and checks each tile's own layout rules on
// the way; the totals are checked after the loop.
TEST(BoardDescription, TheShippedBoardIsARingOfFortyTilesWithEveryKindAndColour) {
  auto loaded = game::ParseBoardDescription(ShippedJson().dump(), "Board_Default");
  ASSERT_TRUE(loaded.board) << loaded.error;
  const auto& board = *loaded.board;
  ASSERT_EQ(board.tiles.size(), 40u);
  std::map<TileKind, int> kinds;
  std::set<game::TileColor> colours;
  for (const auto& t : board.tiles) {
    ++kinds[t.kind];
    if (t.color) colours.insert(*t.color);
    // Tiles 0, 10, 20 and 30 are the corners, and no others.
    EXPECT_EQ(t.corner, t.index % 10 == 0) << t.index;
    // The integer division gives the side of the ring: tile 9 has rotation 0, tile 10 has 90 and
    // tile 39 has 270.
    EXPECT_EQ(t.rotation, 90 * (t.index / 10)) << t.index;
    if (t.raid) {
      // A special jump lands on a raid tile; keep two tiles on either side.
      EXPECT_GE(t.index, 2);
      // The last index is 39, so a raid tile at 37 still has 38 and 39 after it.
      EXPECT_LE(t.index, 37);
    }
    EXPECT_FALSE(t.name.empty());
    // This grey stands for a colour the palette lacks, so a palette entry set to exactly this grey
    // would fail here as well.
    EXPECT_NE(board.ColorOf(t), (game::Rgb{200, 200, 200})) << "no palette entry for " << t.index;
  }
  EXPECT_EQ(colours.size(), 8u);
  // A kind that never occurred reads as 0, because the map's operator[] inserts a zero count for
  // it.
  EXPECT_EQ(kinds[TileKind::Go], 1);
  EXPECT_EQ(kinds[TileKind::Railroad], 4);
  for (TileKind k : {TileKind::Color, TileKind::Utility, TileKind::Tax, TileKind::Jail,
                     TileKind::Chance, TileKind::CommunityChest, TileKind::Empty})
    EXPECT_GT(kinds[k], 0) << game::TileKindName(k);
}

// Each case makes one change to the shipped board, so the refusal can only come from that change.
// The expected text is a part of the error, usually the JSON path and sometimes the reason too.
TEST(BoardDescription, BrokenDescriptionsAreRefusedWithTheirPath) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    const char* error;
  };
  // The large numbers would look harmless if cut to 32 bits: -4294967206 is 90 minus 2^32 and
  // would read as 90, a normal rotation, while 18446744073709551615 would read as -1.
  const Case cases[] = {
      {"39 tiles", [](auto& j) { j["tiles"].erase(39); }, "$.tiles: holds 39 tiles"},
      {"tiles out of order", [](auto& j) { std::swap(j["tiles"][3], j["tiles"][4]); },
       "$.tiles[3].index"},
      {"unknown kind", [](auto& j) { j["tiles"][7]["kind"] = "Casino"; }, "$.tiles[7].kind"},
      {"colour tile without colour", [](auto& j) { j["tiles"][1].erase("color"); },
       "$.tiles[1]: missing member \"color\""},
      {"colour on a tax tile", [](auto& j) { j["tiles"][4]["color"] = "Red"; }, "$.tiles[4].color"},
      {"two tiles share a saved level", [](auto& j) { j["tiles"][3]["colorIndex"] = 0; },
       "$.tiles[3].colorIndex"},
      {"start tile not first", [](auto& j) { j["tiles"][0]["kind"] = "Empty"; }, "$.tiles[0].kind"},
      {"raid flag on a colour tile", [](auto& j) { j["tiles"][6]["raid"] = true; },
       "$.tiles[6].raid"},
      {"no raid tile",
       [](auto& j) {
         // Erasing a key that a tile does not have does nothing, so the loop need not look for the
         // flag first.
         for (auto& t : j["tiles"]) t.erase("raid");
       },
       "at least one raid tile"},
      {"tile off the ring",
       [](auto& j) {
         // Tile 12 is the one moved, but the expected path names tile 11, the tile before it on
         // the ring.
         j["tiles"][12]["grid"] = {5, 5};
       },
       "$.tiles[11].grid"},
      {"bad rotation", [](auto& j) { j["tiles"][2]["rotation"] = 45; }, "$.tiles[2].rotation"},
      {"bad palette colour", [](auto& j) { j["palette"]["Red"] = "red"; }, "$.palette.Red"},
      {"name of blanks", [](auto& j) { j["tiles"][9]["name"] = "  "; }, "$.tiles[9].name"},
      // Integers beyond 32 bits are refused, not cut (4294967296 would read as 0).
      {"index beyond 32 bits", [](auto& j) { j["tiles"][0]["index"] = 4294967296LL; },
       "$.tiles[0].index: integer out of range of 32-bit integer"},
      {"column beyond 32 bits", [](auto& j) { j["tiles"][0]["grid"][0] = 4294967296LL; },
       "$.tiles[0].grid[0]: integer out of range of 32-bit integer"},
      {"grid size beyond 32 bits", [](auto& j) { j["gridSize"] = 18446744073709551615ULL; },
       "$.gridSize: integer out of range of 32-bit integer"},
      {"rotation below 32 bits", [](auto& j) { j["tiles"][5]["rotation"] = -4294967206LL; },
       "$.tiles[5].rotation: integer out of range of 32-bit integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps the breaks from adding up.
    nlohmann::json j = ShippedJson();
    c.breakIt(j);
    auto result = game::ParseBoardDescription(j.dump(), "board.json");
    EXPECT_FALSE(result.board);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the error opens with the source name given to the parser.
    EXPECT_EQ(result.error.rfind("board.json: ", 0), 0u) << result.error;
  }
  // Text that does not parse at all has no JSON path to report, so only the reason is checked.
  EXPECT_NE(game::ParseBoardDescription("{", "x").error.find("not JSON"), std::string::npos);
}

TEST(BoardDescription, TheShippedCatalogListsEveryShippedBundleAsItIs) {
  const auto folder = AssetDir() / "content";
  std::string error;
  auto shipped = platform::content::ContentCatalog::Load(folder / "catalog.json", &error);
  ASSERT_TRUE(shipped) << error;
  // The folder is scanned anew and compared with the stored catalog as JSON, so a bundle that
  // changed without its catalog entry shows up here.
  auto now = platform::content::ContentCatalog::Scan(folder, *shipped, &error);
  ASSERT_TRUE(now) << error;
  EXPECT_EQ(now->ToJson(), shipped->ToJson())
      << "assets/content/catalog.json is out of date: run "
         "build/dev/tools/content/content-catalog assets/content (after a dev build)";
  EXPECT_NE(shipped->Find(game::kDefaultBoardKey), nullptr);
}

TEST(BoardDescription, AMissingBrokenOrAlteredBoardFallsBackToTheShippedOne) {
  namespace fs = std::filesystem;
  testsupport::TempDir dir("board-assets");
  const fs::path content = dir.path() / "content";
  fs::create_directories(content / "boards");
  fs::copy_file(ShippedBoardFile(), content / "boards" / "Board_Default.json");
  fs::copy_file(ShippedBoardFile(), content / "boards" / "Board_Altered.json");
  // This is valid JSON and is catalogued as it stands, so it gets past the checksum and is refused
  // only when read as a board.
  std::ofstream(content / "boards" / "Board_Broken.json") << "{\"tiles\": 3}";
  auto catalog = platform::content::ContentCatalog::Scan(content, {});
  ASSERT_TRUE(catalog);
  // The catalog has to be written before the edit below, or it would record the altered bytes and
  // the checksum would match.
  std::ofstream(content / "catalog.json") << catalog->ToJson();
  // Changed after it was catalogued, at the same size: its checksum no longer
  // matches.
  {
    auto file = content / "boards" / "Board_Altered.json";
    std::string bytes(fs::file_size(file), ' ');
    std::ifstream(file).read(bytes.data(), std::streamsize(bytes.size()));
    // Swapping one letter for another keeps the length, so only the checksum can tell the files
    // apart. The text must occur in the file for the index to be valid.
    bytes[bytes.find("Board_Default")] = 'b';
    std::ofstream(file, std::ios::trunc) << bytes;
  }

  auto log = std::make_shared<engine::RingSink>(200);
  engine::Log::AddSink(log);
  platform::net::HttpClient http;
  platform::content::ContentSystem system({content, dir.path() / "cache", "", 5}, http);
  system.Start();
  // Two keys name bad bundles, one names no bundle, one is shaped like a path out of the folder
  // and one is empty; all must end at the same board.
  for (const char* key :
       {"Board_Broken", "Board_Altered", "Board_Missing", "../../etc/passwd", ""}) {
    SCOPED_TRACE(key);
    auto loaded = game::LoadBoardOrDefault(system, key);
    ASSERT_TRUE(loaded.board) << loaded.error;
    EXPECT_EQ(loaded.board->name, "Board_Default");
  }
  EXPECT_EQ(system.LoadedCount(), 0u) << "the bundles are released once read";
  EXPECT_TRUE(log->Contains("checksum mismatch for Board_Altered"));
  EXPECT_TRUE(log->Contains("Board_Broken (boards/Board_Broken.json): $: missing member"));
  engine::Log::RemoveSink(log);

  // Without the shipped bundle either, the board built into the game is used.
  fs::remove(content / "boards" / "Board_Default.json");
  platform::content::ContentSystem bare({content, dir.path() / "cache", "", 5}, http);
  bare.Start();
  // Board_Broken takes the longest way: its own bundle is refused, the default bundle is gone, and
  // the built-in board is left.
  for (const char* key : {game::kDefaultBoardKey, "Board_Broken"}) {
    auto builtIn = game::LoadBoardOrDefault(bare, key);
    ASSERT_TRUE(builtIn.board) << builtIn.error;
    EXPECT_EQ(builtIn.board->tiles.size(), 40u);
  }
}

TEST(BoardDescription, ABrokenShippedBundleFallsBackToTheBoardBuiltIntoTheGame) {
  namespace fs = std::filesystem;
  // What the program carries is the shipped file, and it is a valid board.
  {
    // Binary mode keeps line endings as they are, so the comparison is byte for byte.
    std::ifstream in(ShippedBoardFile(), std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(game::ShippedBoardText(), shipped)
        << "the built-in board is not the shipped file: configure the build again";
    auto builtIn = game::ParseBoardDescription(game::ShippedBoardText(), "built-in");
    ASSERT_TRUE(builtIn.board) << builtIn.error;
  }
  // Each bundle is catalogued as it is, so it passes its checksum and fails
  // only as a board.
  const std::pair<const char*, std::function<void(nlohmann::json&)>> broken[] = {
      {"39 tiles", [](nlohmann::json& j) { j["tiles"].erase(39); }},
      {"tile 0 not the start tile", [](nlohmann::json& j) { j["tiles"][0]["kind"] = "Empty"; }},
      {"not a board", [](nlohmann::json& j) { j = nlohmann::json::array(); }},
  };
  for (const auto& [what, breakIt] : broken) {
    SCOPED_TRACE(what);
    // Each round gets its own content and cache folders, so nothing cached by an earlier round can
    // stand in for the broken bundle.
    testsupport::TempDir dir("board-broken-default");
    const fs::path content = dir.path() / "content";
    fs::create_directories(content / "boards");
    nlohmann::json j = ShippedJson();
    breakIt(j);
    std::ofstream(content / "boards" / "Board_Default.json") << j.dump(2);
    auto catalog = platform::content::ContentCatalog::Scan(content, {});
    ASSERT_TRUE(catalog);
    std::ofstream(content / "catalog.json") << catalog->ToJson();

    auto log = std::make_shared<engine::RingSink>(50);
    engine::Log::AddSink(log);
    platform::net::HttpClient http;
    platform::content::ContentSystem system({content, dir.path() / "cache", "", 5}, http);
    system.Start();
    auto loaded = game::LoadBoardOrDefault(system, game::kDefaultBoardKey);
    // The sink is removed before the assertion that can leave the test, so it does not stay
    // registered for later tests; its lines can still be searched through the shared pointer.
    engine::Log::RemoveSink(log);
    ASSERT_TRUE(loaded.board) << loaded.error;
    EXPECT_EQ(loaded.board->tiles.size(), 40u);
    // In the second case the bundle's tile 0 is Empty, so finding Go here shows that the board did
    // not come from the bundle.
    EXPECT_EQ(loaded.board->tiles[0].kind, TileKind::Go);
    // The text stops at the $ because the rest of the path differs from case to case.
    EXPECT_TRUE(log->Contains("Board_Default (boards/Board_Default.json): $"));
    EXPECT_TRUE(log->Contains("the shipped board built into the game is used"));
  }
}

}  // namespace
}  // namespace boardtest

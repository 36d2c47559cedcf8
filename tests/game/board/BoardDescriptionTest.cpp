// The board description: the shipped board is a valid 40-tile ring with the
// layout the rules expect, and broken descriptions are refused with the JSON
// path of the problem; a broken board key falls back to the shipped board.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/board/Board/BoardDescription.h"
#include "tests/support/TempDir.h"

namespace boardtest {
namespace {

using game::TileKind;

std::filesystem::path AssetDir() {
  return std::filesystem::path(GAME_SOURCE_DIR) / "assets";
}

nlohmann::json ShippedJson() {
  std::ifstream in(game::BoardContentFile(AssetDir(), game::kDefaultBoardKey));
  return nlohmann::json::parse(in);
}

TEST(BoardDescription, TheShippedBoardIsARingOfFortyTilesWithEveryKindAndColour) {
  auto loaded = game::LoadBoardDescription(game::BoardContentFile(AssetDir(), "Board_Default"));
  ASSERT_TRUE(loaded.board) << loaded.error;
  const auto& board = *loaded.board;
  ASSERT_EQ(board.tiles.size(), 40u);
  std::map<TileKind, int> kinds;
  std::set<game::TileColor> colours;
  for (const auto& t : board.tiles) {
    ++kinds[t.kind];
    if (t.color) colours.insert(*t.color);
    EXPECT_EQ(t.corner, t.index % 10 == 0) << t.index;
    EXPECT_EQ(t.rotation, 90 * (t.index / 10)) << t.index;
    if (t.raid) {
      // A special jump lands on a raid tile; keep two tiles on either side.
      EXPECT_GE(t.index, 2);
      EXPECT_LE(t.index, 37);
    }
    EXPECT_FALSE(t.name.empty());
    EXPECT_NE(board.ColorOf(t), (game::Rgb{200, 200, 200})) << "no palette entry for " << t.index;
  }
  EXPECT_EQ(colours.size(), 8u);
  EXPECT_EQ(kinds[TileKind::Go], 1);
  EXPECT_EQ(kinds[TileKind::Railroad], 4);
  for (TileKind k : {TileKind::Color, TileKind::Utility, TileKind::Tax, TileKind::Jail,
                     TileKind::Chance, TileKind::CommunityChest, TileKind::Empty})
    EXPECT_GT(kinds[k], 0) << game::TileKindName(k);
}

TEST(BoardDescription, BrokenDescriptionsAreRefusedWithTheirPath) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    const char* error;
  };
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
         for (auto& t : j["tiles"]) t.erase("raid");
       },
       "at least one raid tile"},
      {"tile off the ring",
       [](auto& j) {
         j["tiles"][12]["grid"] = {5, 5};
       },
       "$.tiles[11].grid"},
      {"bad rotation", [](auto& j) { j["tiles"][2]["rotation"] = 45; }, "$.tiles[2].rotation"},
      {"bad palette colour", [](auto& j) { j["palette"]["Red"] = "red"; }, "$.palette.Red"},
      {"name of blanks", [](auto& j) { j["tiles"][9]["name"] = "  "; }, "$.tiles[9].name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json j = ShippedJson();
    c.breakIt(j);
    auto result = game::ParseBoardDescription(j.dump(), "board.json");
    EXPECT_FALSE(result.board);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    EXPECT_EQ(result.error.rfind("board.json: ", 0), 0u) << result.error;
  }
  EXPECT_NE(game::ParseBoardDescription("{", "x").error.find("not JSON"), std::string::npos);
}

TEST(BoardDescription, AMissingOrBrokenBoardFallsBackToTheShippedOne) {
  testsupport::TempDir dir("board-assets");
  std::filesystem::create_directories(dir.path() / "content" / "boards");
  std::filesystem::copy_file(game::BoardContentFile(AssetDir(), game::kDefaultBoardKey),
                             game::BoardContentFile(dir.path(), game::kDefaultBoardKey));
  std::ofstream(game::BoardContentFile(dir.path(), "Board_Broken")) << "{\"tiles\": 3}";
  for (const char* key : {"Board_Broken", "Board_Missing", "../../etc/passwd", ""}) {
    SCOPED_TRACE(key);
    auto loaded = game::LoadBoardOrDefault(dir.path(), key);
    ASSERT_TRUE(loaded.board) << loaded.error;
    EXPECT_EQ(loaded.board->name, "Board_Default");
  }
}

}  // namespace
}  // namespace boardtest

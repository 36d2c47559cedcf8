// The shield pick-ups: where they are placed (the tutorial's tile, never a
// tile that holds something), what a landing on one gives and where it goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/Board/DiceManager.h"
#include "game/city/Shield/ShieldManager.h"
#include "game/core/Features/Board/IBoardManager.h"
#include "tests/support/GameWorld.h"

namespace shieldtest {
namespace {

// The tests seed the prefs, start a game and compare three views of the shield pick-ups: the saved
// tile list, the objects keyed by tile index, and the board's own answer on whether a tile may
// hold one. Most starts need a short run before the saved list is read. Setting SeeShieldTutorial
// keeps the tutorial's tile from being forced into the list, so seeded tiles stay as given. The
// list's order matters, because the tutorial's tile and a replacement both take the last place.
class ShieldTest : public gametest::GameWorld {
 protected:
  game::ShieldManager& shields() {
    return *dynamic_cast<game::ShieldManager*>(hub()->shieldManager);
  }
  std::vector<int> Saved() { return data().GetShieldedTilesIndex(); }
  static bool Holds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  }
};

TEST_F(ShieldTest, AFirstStartPlacesFourWithTheTutorialsTileAndNeverTileSix) {
  StartGame();
  RunFor(1);
  const std::vector<int> tiles = Saved();
  ASSERT_EQ(tiles.size(), 4u);
  // A set drops duplicates, so a size of four proves four different tiles.
  EXPECT_EQ(std::set<int>(tiles.begin(), tiles.end()).size(), 4u);
  EXPECT_TRUE(Holds(tiles, 19) || Holds(tiles, 21));
  EXPECT_FALSE(Holds(tiles, 6));
  EXPECT_EQ(shields().shieldGameObjects.size(), 4u);
  for (int index : tiles) EXPECT_NE(shields().shieldGameObjects.at(index), nullptr) << index;
  // The saved tiles are kept at the next start.
  shields().CreateShieldTiles();
  EXPECT_EQ(Saved(), tiles);
}

TEST_F(ShieldTest, SavedTilesTakeTheTutorialsTileInTheirLastPlace) {
  // Tiles are saved as one string joined by underscores. Only the last, 25, gives way to 19.
  StartGame([](platform::PlayerPrefs& p) { p.SetString("ShieldedTilesIndex", "3_8_12_25"); });
  RunFor(1);
  EXPECT_EQ(Saved(), (std::vector<int>{3, 8, 12, 19}));
}

TEST_F(ShieldTest, TheTutorialsTileIsNotForcedWhereThePawnStands) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetString("ShieldedTilesIndex", "3_8_12_25");
    // With the pawn on 19 the same saved list stays whole, 25 included.
    p.SetInt("CharacterTileIndex", 19);
  });
  RunFor(1);
  EXPECT_EQ(Saved(), (std::vector<int>{3, 8, 12, 25}));
}

TEST_F(ShieldTest, ATileWithARentTargetOrATokenOrThePawnNeverGetsOne) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("SeeShieldTutorial", 1);
    p.SetInt("BoardRentCount", 12);
  });
  RunFor(1);
  game::IBoardManager& b = *hub()->boardManager;
  int free = 0;
  while (free < b.TileCount() && !b.IsShieldableTile(free)) ++free;
  ASSERT_LT(free, b.TileCount());
  // The token is the only change to a tile that was shieldable a moment ago, so the new answer
  // must come from it.
  board().tiles[std::size_t(free)]->HasSingleTournamentToken = true;
  EXPECT_FALSE(b.IsShieldableTile(free));
  EXPECT_FALSE(b.IsShieldableTile(board().CharacterTileStand));
  int rents = 0;
  for (int i = 0; i < b.TileCount(); ++i) {
    if (!board().tiles[std::size_t(i)]->HasRent()) continue;
    ++rents;
    EXPECT_FALSE(b.IsShieldableTile(i)) << i;
    EXPECT_FALSE(Holds(Saved(), i)) << i;
  }
  // Without a rented tile the loop above would check nothing and still pass.
  EXPECT_GT(rents, 0);
  // One list without the tile would prove little, so five tiles are asked for thirty times.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(Holds(shields().GenerateNewShieldableTiles(5), free));
}

TEST_F(ShieldTest, ALandingGivesTheMultipliersShieldsAndMovesThePickUp) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("SeeShieldTutorial", 1);
    p.SetString("ShieldedTilesIndex", "3_13_17_22");
    p.SetInt("CustomDiceTest", 1);
    p.SetInt("TotalDice", 50);
    p.SetInt("GameMultiplier", 5);
    p.SetInt("MaxShield", 10);
  });
  // The dice are fixed at 1 and 2, a move of three that ends on tile 3, the first saved pick-up.
  dice().SetRollNumber1(1);
  dice().SetRollNumber2(2);
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 20));
  hub()->RollDice();
  ASSERT_TRUE(
      RunUntil([&] { return data().GetCharacterTileIndex() == 3 && hub()->canRollAgain; }, 30));
  // The gain equals the multiplier of 5, and the maximum of 10 leaves room for all of it.
  EXPECT_EQ(data().GetCurrentShield(), 5);
  const std::vector<int> tiles = Saved();
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_FALSE(Holds(tiles, 3));
  // The used tile leaves the front, the others move up in order and the new one is appended: 3,
  // 13, 17, 22 becomes 13, 17, 22 and a fresh tile at index 3.
  EXPECT_EQ(std::vector<int>(tiles.begin(), tiles.begin() + 3), (std::vector<int>{13, 17, 22}));
  EXPECT_EQ(shields().shieldGameObjects.count(3), 0u);
  EXPECT_EQ(shields().shieldGameObjects.count(tiles[3]), 1u);
}

TEST_F(ShieldTest, AnExhaustedBoardStopsPlacingInsteadOfDrawingFromNothing) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("SeeShieldTutorial", 1);
    // Forty is more than the board can hold, so placing has to end early with the tiles it found.
    p.SetInt("BoardShieldCount", 40);
  });
  RunFor(1);
  const std::vector<int> tiles = Saved();
  EXPECT_LT(tiles.size(), 40u);
  EXPECT_EQ(std::set<int>(tiles.begin(), tiles.end()).size(), tiles.size());
  // With the board full, a further request gives an empty list.
  EXPECT_TRUE(shields().GenerateNewShieldableTiles(3).empty());
  EXPECT_TRUE(LogContains("no shieldable tile is left"));
}

}  // namespace
}  // namespace shieldtest

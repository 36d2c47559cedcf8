// The placing of house tokens on the colour tiles, including the cash-in of a
// colour when every tile already holds a hotel.

#include "game/board/Board/BoardManager.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::ColorTileScript;
using game::TileColor;

std::vector<ColorTileScript*> ColorTiles(BoardWorld& w) {
  std::vector<ColorTileScript*> out;
  for (auto* tile : w.board().tiles)
    if (auto* c = dynamic_cast<ColorTileScript*>(tile)) out.push_back(c);
  return out;
}

bool Distribute(BoardWorld& w, double maxSeconds = 120) {
  auto handle = w.board().StartCoroutine(w.board().DistributeHouseTokensIE());
  return w.engine().RunUntil([&] { return !handle.IsRunning(); }, maxSeconds);
}

TEST(HouseTokenDelay, SpreadsTheDropOverAboutOnePlusATokensThirteenth) {
  EXPECT_DOUBLE_EQ(game::BoardManager::HouseTokenDelay(26), 3.0 / 26.0);
  EXPECT_DOUBLE_EQ(game::BoardManager::HouseTokenDelay(1), 1.0 + 1.0 / 13.0);
  EXPECT_DOUBLE_EQ(game::BoardManager::HouseTokenDelay(0), 0.0);
}

TEST_F(BoardTest, TokensGoToTheLowestTilesOneLevelEach) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) {
    p.SetInt("HouseToken", 21);
    p.SetInt("LevelRed0", 2);
  }});
  ASSERT_TRUE(Distribute(w));
  EXPECT_EQ(w.data().GetHouseToken(), 0);
  // 21 tokens: every tile at level 0 gets one (the album is off), Red 0 none.
  for (auto* tile : ColorTiles(w)) {
    const int expected = tile->color == TileColor::Red && tile->index == 0 ? 2 : 1;
    EXPECT_EQ(tile->GetLevel(), expected) << tile->TileIndex;
  }
}

TEST_F(BoardTest, AFullBoardCashesInOnlyColoursThatHaveTiles) {
  // A board without dark blue tiles, every tile holding a hotel.
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("HouseToken", 30); }});
  for (auto* tile : ColorTiles(w)) {
    if (tile->color == TileColor::DarkBlue) {
      tile->color = TileColor::Green;
      tile->index += 10;
    }
    tile->SetLevel(5);
  }
  ASSERT_TRUE(Distribute(w)) << "the distribution did not end";
  EXPECT_EQ(w.data().GetHouseToken(), 0);
  int levels = 0;
  for (auto* tile : ColorTiles(w)) levels += tile->GetLevel();
  // Each cash-in empties one colour; then one token lands per level.
  EXPECT_LT(levels, 22 * 5);
  EXPECT_TRUE(w.LogContains("Colour wheel: not built yet"));
}

}  // namespace
}  // namespace boardtest

// The placing of house tokens on the colour tiles, including the cash-in of a
// colour when every tile already holds a hotel.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/board/Board/BoardManager.h"
#include "game/board/ColorSet/ColorSetScript.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/core/Features/Reward/IXpManager.h"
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

// The XP grants of the cash-in and the wheels it opens, as the features
// would get them.
class RecordingXp : public engine::Component, public game::IXpManager {
 public:
  struct Gain {
    int count;
    engine::Vector3 from;
    bool shownOnly;  // ShowGainFakeXp: shown, not granted
  };
  void GainXp(int count, engine::Vector3 fromPos, const std::string& reason,
              std::function<void(bool)> afterGainXpAction, bool) override {
    EXPECT_EQ(reason, "ColorSet");
    gains.push_back({count, fromPos, false});
    if (afterGainXpAction) afterGainXpAction(false);
  }
  void ShowGainFakeXp(int count, engine::Vector3 fromPos) override {
    gains.push_back({count, fromPos, true});
  }
  std::vector<Gain> gains;
};

class RecordingWheel : public game::ColorWheelController {
 public:
  void GetWheelReward(const std::vector<TileColor>& colors, bool continueRollDice) override {
    wheels.push_back(colors);
    EXPECT_FALSE(continueRollDice) << "the wheel must leave the roll gate to the caller";
  }
  std::vector<std::vector<TileColor>> wheels;
};

// The colour tile whose centre is `point`, or nullptr.
ColorTileScript* TileAt(BoardWorld& w, engine::Vector3 point) {
  for (auto* tile : ColorTiles(w)) {
    const auto centre = tile->GetTileCenter()->position();
    if (std::abs(centre.x - point.x) < 0.01f && std::abs(centre.y - point.y) < 0.01f) return tile;
  }
  return nullptr;
}

TEST_F(BoardTest, AFullBoardCashesInOnlyColoursThatHaveTilesAndHandsThemToTheWheel) {
  struct Case {
    const char* name;
    int nextLevelXp;  // 0: every cash-in reaches the next level
    bool levelUp;
  };
  for (const Case& c :
       {Case{"far from the next level", 100000, false}, Case{"the next level reached", 0, true}}) {
    SCOPED_TRACE(c.name);
    constexpr int kTokens = 30;
    // A board without dark blue tiles, every tile holding a hotel.
    auto& w = Start({.savedState = [&](platform::PlayerPrefs& p) {
      p.SetInt("HouseToken", kTokens);
      p.SetInt("NextLevelXp", c.nextLevelXp);
    }});
    auto* xp = w.hub().gameObject().AddComponent<RecordingXp>();
    auto* wheel = w.hub().gameObject().AddComponent<RecordingWheel>();
    w.hub().xpManager = xp;
    w.board().colorWheelController = wheel;
    w.parts().colorSetScript->colorWheelController = wheel;
    for (auto* tile : ColorTiles(w)) {
      if (tile->color == TileColor::DarkBlue) {
        tile->color = TileColor::Green;
        tile->index += 10;
      }
      tile->SetLevel(5);
    }
    ASSERT_TRUE(Distribute(w)) << "the distribution did not end";
    EXPECT_EQ(w.data().GetHouseToken(), 0);

    // One wheel, for the colours cashed in, in the order they were drawn.
    ASSERT_EQ(wheel->wheels.size(), 1u);
    const std::vector<TileColor>& cashed = wheel->wheels[0];
    ASSERT_FALSE(cashed.empty());
    std::map<TileColor, int> tilesOf;
    for (auto* tile : ColorTiles(w)) ++tilesOf[tile->color];
    int cashedTiles = 0;
    for (TileColor color : cashed) {
      EXPECT_NE(color, TileColor::DarkBlue) << "a colour without tiles was cashed in";
      cashedTiles += tilesOf[color];
    }

    // Every cashed-in tile gave one XP from its own centre: granted at once,
    // or only shown and granted in one sum when the next level is reached.
    std::vector<TileColor> fromColours;
    int perTile = 0;
    for (const auto& gain : xp->gains) {
      if (gain.count == 1 && gain.shownOnly == c.levelUp) {
        ++perTile;
        ColorTileScript* tile = TileAt(w, gain.from);
        ASSERT_NE(tile, nullptr) << "an XP gain from no colour tile";
        if (fromColours.empty() || fromColours.back() != tile->color)
          fromColours.push_back(tile->color);
      }
    }
    EXPECT_EQ(perTile, cashedTiles);
    if (c.levelUp) {
      ASSERT_EQ(xp->gains.size(), std::size_t(cashedTiles) + 1);
      EXPECT_FALSE(xp->gains.back().shownOnly);
      EXPECT_EQ(xp->gains.back().count, cashedTiles) << "the shown XP is granted in one sum";
    } else {
      EXPECT_EQ(xp->gains.size(), std::size_t(cashedTiles));
    }
    // The XP came from the tiles of the colours handed to the wheel.
    std::vector<TileColor> distinctCashed;
    for (TileColor color : cashed)
      if (distinctCashed.empty() || distinctCashed.back() != color) distinctCashed.push_back(color);
    EXPECT_EQ(fromColours, distinctCashed);

    // Each cash-in emptied full tiles; then one token landed per level.
    int levels = 0;
    for (auto* tile : ColorTiles(w)) {
      levels += tile->GetLevel();
      if (std::find(cashed.begin(), cashed.end(), tile->color) == cashed.end()) {
        EXPECT_EQ(tile->GetLevel(), 5) << "a colour not cashed in lost its hotels";
      }
    }
    EXPECT_EQ(levels, int(ColorTiles(w).size()) * 5 - 5 * cashedTiles + kTokens);
  }
}

}  // namespace
}  // namespace boardtest

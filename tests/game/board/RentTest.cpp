// Rent targets: their count follows the level-up targets and the rent
// frenzy's, each stands on its own free colour tile; a landing holds the roll
// under the rent panel until the rent (the multiplier times the house level's
// rent, with the dark-blue bonus) is collected by a tap or, on auto-roll, by
// itself; the target then moves to another free colour tile and the roll is
// released, also when there is none left.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/TileAction/RentManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::ColorTileScript;
using game::RentManager;

RentManager& Rent(BoardWorld& w) {
  return *w.parts().rentManager;
}

std::vector<int> ColourTiles(BoardWorld& w) {
  std::vector<int> out;
  for (const auto& [index, tile] :
       w.board().GetCorrectTiles<ColorTileScript>([](const game::BoardTile& t) {
         return dynamic_cast<const ColorTileScript*>(&t) != nullptr;
       }))
    out.push_back(index);
  return out;
}

std::set<int> ListedTiles(BoardWorld& w) {
  std::set<int> tiles;
  for (const auto& r : Rent(w).GetBoardRentInfo()) tiles.insert(r.tileIndex);
  return tiles;
}

std::set<int> MarkedTiles(BoardWorld& w) {
  std::set<int> tiles;
  for (const auto& [index, marker] : Rent(w).rentItems) tiles.insert(index);
  return tiles;
}

// Every target on a distinct colour tile other than the pawn's, with its marker.
void ExpectWellPlaced(BoardWorld& w, std::size_t count) {
  const auto& list = Rent(w).GetBoardRentInfo();
  EXPECT_EQ(list.size(), count);
  EXPECT_EQ(ListedTiles(w).size(), list.size()) << "two targets share a tile";
  EXPECT_EQ(MarkedTiles(w), ListedTiles(w)) << "a target without its marker, or the reverse";
  const std::vector<int> colours = ColourTiles(w);
  for (int tile : ListedTiles(w)) {
    EXPECT_NE(std::find(colours.begin(), colours.end(), tile), colours.end()) << tile;
    EXPECT_NE(tile, w.board().CharacterTileStand) << "a target under the pawn";
  }
}

WorldOptions Counts(int levelUp, int frenzy,
                    std::function<void(platform::PlayerPrefs&)> more = {}) {
  WorldOptions o;
  o.savedState = [=](platform::PlayerPrefs& p) {
    p.SetInt("BoardRentCount", levelUp);
    p.SetInt("RentFrenzyTokenCount", frenzy);
    p.SetInt("TotalDice", 100);
    p.SetString("TotalMoney", "100000");
    if (more) more(p);
  };
  return o;
}

class RentTest : public BoardTest {
 protected:
  // A game whose one target stands on `tile`, with the pawn three tiles
  // before it.
  BoardWorld& WithTargetOn(int tile, WorldOptions options) {
    Start(Counts(0, 0));
    world().data().BoardRentInfoJson =
        std::make_shared<std::vector<game::RentInfo>>(std::vector<game::RentInfo>{{tile, 2, ""}});
    auto more = options.savedState;
    options.savedState = [more, tile](platform::PlayerPrefs& p) {
      if (more) more(p);
      p.SetInt("BoardRentCount", 1);
      p.SetInt("CharacterTileIndex", (tile + 37) % 40);
    };
    return Restart(std::move(options));
  }

  // Rolls three onto the target and waits for the panel.
  void LandOnTarget(BoardWorld& w) {
    ASSERT_TRUE(w.RollWithFaces(1, 2));
    ASSERT_TRUE(w.engine().RunUntil([&] { return Rent(w).IsCollecting(); }, 30))
        << "the rent panel did not show";
  }
};

TEST_F(RentTest, TheTargetsFollowTheLevelUpCountAndTheFrenzysTwo) {
  auto& w = Start(Counts(3, 2));
  ExpectWellPlaced(w, 5);

  // The frenzy ends: its count goes to 0 first, then two random targets go.
  const std::set<int> before = ListedTiles(w);
  w.data().SetRentFrenzyTokenCount(0);
  Rent(w).RemoveRent();
  ExpectWellPlaced(w, 3);
  for (int tile : ListedTiles(w)) EXPECT_TRUE(before.count(tile)) << "a kept target moved";

  // A level-up target more.
  w.data().SetBoardRentCount(4);
  Rent(w).AddRent();
  ExpectWellPlaced(w, 4);

  // With both counts 0 the next start empties the saved list.
  Restart(Counts(0, 0));
  ExpectWellPlaced(world(), 0);
  EXPECT_FALSE(Rent(world()).IsRentActiveForTile(*before.begin()));
}

TEST_F(RentTest, MoreTargetsThanFreeColourTilesTakeEveryFreeTileAndNoMore) {
  auto& w = Start(Counts(40, 2));
  const std::size_t colours = ColourTiles(w).size();
  // The pawn starts on the start tile, which is no colour tile.
  ExpectWellPlaced(w, colours);
  EXPECT_TRUE(w.LogContains("free colour tiles"));
}

TEST_F(RentTest, ALandingHoldsTheRollUntilTheRentIsCollectedAndPaysTheLevelsRent) {
  struct Case {
    const char* what;
    int multiplier;
    int level;
    bool darkBlue;
  };
  const Case cases[] = {
      {"no house, multiplier 1", 1, 0, false},
      {"three houses, multiplier 5", 5, 3, false},
      {"hotel on dark blue with its bonus, multiplier 2", 2, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Counts(0, 0));
    const auto colours = world().board().GetCorrectTiles<ColorTileScript>(
        [](const game::BoardTile& t) { return dynamic_cast<const ColorTileScript*>(&t); });
    int tile = -1;
    for (const auto& [index, t] : colours)
      if ((t->GetColor() == game::TileColor::DarkBlue) == c.darkBlue) tile = index;
    ASSERT_GE(tile, 0);
    WorldOptions o;
    o.tweakConfig = [](game::config::ConfigAssets& a) {
      a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 2}, {0, 5}};
      a.colorTileDataSO.cityColorTileDatas[0].reward = 1000;
      a.rentData.cityRentDatas[0].rentReward = {300, 600, 1200, 2400, 4500, 8000};
    };
    o.savedState = [&](platform::PlayerPrefs& p) {
      p.SetInt("GameMultiplier", c.multiplier);
      p.SetInt("TotalDice", 100);
      p.SetString("TotalMoney", "100000");
      p.SetInt("ExtraBlueTileRentReward", 700);
      p.SetInt("ExtraColorTileReward", 0);
    };
    auto& w = WithTargetOn(tile, o);
    w.board().GetTile<ColorTileScript>(tile)->SetLevel(c.level);
    const uint64_t money = w.data().GetTotalMoney();
    LandOnTarget(w);
    const int bonus = c.darkBlue ? 700 : 0;
    const int64_t base = bonus + std::vector<int>{300, 600, 1200, 2400, 4500, 8000}[c.level];
    EXPECT_FALSE(w.hub().canRollAgain);
    EXPECT_EQ(w.hub().rollBlockerCount, 1);
    EXPECT_EQ(w.data().GetTotalMoney(), money + 1000u * c.multiplier) << "only the tile's cash yet";
    EXPECT_EQ(Rent(w).rentValueText[0]->text(), std::to_string(300 + bonus));
    EXPECT_EQ(Rent(w).rentValueText[5]->text(), std::to_string(8000 + bonus));
    EXPECT_EQ(Rent(w).rewardMulti->text(), std::to_string(c.multiplier));
    EXPECT_EQ(Rent(w).rivalName->text(), w.assets().rivalsDataSO.rivalInfos[2].persianName);
    // The panel stays until it is collected.
    w.engine().RunFor(10);
    EXPECT_TRUE(Rent(w).IsCollecting());

    int received = -1;
    Rent(w).OnRentRewardReceived.AddListener([&](int t) { received = t; });
    Rent(w).ClickOnRentPanel();
    Rent(w).ClickOnRentPanel();  // a second tap collects nothing
    ASSERT_TRUE(w.RunUntilIdle()) << "the roll was not released";
    EXPECT_EQ(received, tile);
    EXPECT_EQ(w.data().GetTotalMoney(),
              money + 1000u * c.multiplier + uint64_t(base * c.multiplier));
    EXPECT_EQ(w.sdk().Body("Gameplay/RentFromPlayer")["RentReceived"], base * c.multiplier);
    EXPECT_EQ(w.sdk().Body("Gameplay/RentFromPlayer")["RentedPlayerId"], "empty");
    ExpectWellPlaced(w, 1);
    EXPECT_FALSE(Rent(w).IsRentActiveForTile(tile)) << "the new target is on the collected tile";
  }
}

TEST_F(RentTest, AReceivedRentBeyondThirtyTwoBitsIsReportedAndPaidWhole) {
  WorldOptions o;
  o.tweakConfig = [](game::config::ConfigAssets& a) {
    a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 20}};
    a.rentData.cityRentDatas[0].rentReward = {2000000000, 2000000000, 2000000000,
                                              2000000000, 2000000000, 2000000000};
  };
  o.savedState = [](platform::PlayerPrefs& p) {
    p.SetInt("GameMultiplier", 20);
    p.SetInt("TotalDice", 100);
    p.SetString("TotalMoney", "0");
  };
  auto& w = WithTargetOn(6, o);
  LandOnTarget(w);
  const uint64_t money = w.data().GetTotalMoney();
  Rent(w).ClickOnRentPanel();
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.sdk().Body("Gameplay/RentFromPlayer")["RentReceived"].get<uint64_t>(),
            40000000000ull);
  EXPECT_EQ(w.data().GetTotalMoney() - money, 40000000000ull);
}

TEST_F(RentTest, OnAutoRollTheRentCollectsItselfAfterThreeOrFiveSeconds) {
  struct Case {
    int multiplier;
    double seconds;
  };
  for (const Case& c : {Case{1, 3.3}, Case{2, 4.8}, Case{5, 4.8}}) {
    SCOPED_TRACE(c.multiplier);
    WorldOptions o;
    o.tweakConfig = [](game::config::ConfigAssets& a) {
      a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 2}, {0, 5}};
    };
    o.savedState = [&](platform::PlayerPrefs& p) {
      p.SetInt("GameMultiplier", c.multiplier);
      p.SetInt("TotalDice", 100);
    };
    auto& w = WithTargetOn(8, o);
    w.hub().autoRoll = true;
    LandOnTarget(w);
    const double shown = w.engine().clock().time();
    ASSERT_TRUE(w.engine().RunUntil([&] { return !Rent(w).IsCollecting(); }, 10));
    EXPECT_NEAR(w.engine().clock().time() - shown, c.seconds, 0.05);
    w.hub().autoRoll = false;
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_FALSE(Rent(w).IsRentActiveForTile(8));
  }
}

TEST_F(RentTest, TheNewTargetNeverStandsOnTheTileJustCollected) {
  // All colour tiles but one are targets: the collected one must go to the
  // last free tile, not back where it was.
  Start(Counts(0, 0));
  const std::vector<int> colours = ColourTiles(world());
  auto& w = Start(Counts(int(colours.size()) - 1, 0));
  const std::set<int> marked = ListedTiles(w);
  int free = -1;
  for (int tile : colours)
    if (!marked.count(tile)) free = tile;
  ASSERT_GE(free, 0);
  const int target = *marked.begin();
  w.board().CharacterTileStand = (target + 37) % 40;
  w.data().SetCharacterTileIndex(w.board().CharacterTileStand);
  LandOnTarget(w);
  Rent(w).ClickOnRentPanel();
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_FALSE(Rent(w).IsRentActiveForTile(target));
  EXPECT_TRUE(Rent(w).IsRentActiveForTile(free));
  ExpectWellPlaced(w, colours.size() - 1);
}

TEST_F(RentTest, WithNoFreeColourTileTheCollectionStillReleasesTheRoll) {
  auto& w = Start(Counts(40, 0));
  const std::size_t colours = ColourTiles(w).size();
  const int target = *ListedTiles(w).begin();
  w.board().CharacterTileStand = (target + 37) % 40;
  w.data().SetCharacterTileIndex(w.board().CharacterTileStand);
  const uint64_t money = w.data().GetTotalMoney();
  LandOnTarget(w);
  Rent(w).ClickOnRentPanel();
  ASSERT_TRUE(w.RunUntilIdle()) << "the roll stayed held";
  EXPECT_GT(w.data().GetTotalMoney(), money);
  // The pawn's tile is no candidate: one target waits for a free tile.
  ExpectWellPlaced(w, colours - 1);
  // It comes back once the pawn has moved on and the count is brought up.
  w.board().CharacterTileStand = 0;
  Rent(w).AddRent();
  ExpectWellPlaced(w, colours);
}

TEST_F(RentTest, PassingOverATargetPlaysItsCrossAndChangesNothingElse) {
  auto& w = WithTargetOn(8, {});
  game::RentItemScript* marker = Rent(w).rentItems.at(8);
  const uint64_t money = w.data().GetTotalMoney();
  ASSERT_TRUE(w.RollWithFaces(2, 2));  // from 5 over 8 to 9
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(marker->rentItemAnimator.state, "cross");
  EXPECT_FALSE(Rent(w).IsCollecting());
  EXPECT_TRUE(Rent(w).IsRentActiveForTile(8));
  EXPECT_GT(w.data().GetTotalMoney(), money) << "tile 9 pays its own cash";
}

TEST(RentItemScriptTest, SmallPicturesShowAtFiveHundredAndAnUnknownSizeKeepsItsScale) {
  struct Case {
    int size;
    float scale;
  };
  for (const Case& c : {Case{250, 2.0f}, Case{100, 5.0f}, Case{500, 1.0f}, Case{1024, 1.0f},
                        Case{0, 1.0f}, Case{-3, 1.0f}}) {
    SCOPED_TRACE(c.size);
    EXPECT_FLOAT_EQ(game::RentItemScript::PictureScale(c.size), c.scale);
  }
}

}  // namespace
}  // namespace boardtest

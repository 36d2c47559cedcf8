// The throw: the doubles bonus, the scripted first-city roll and the special
// jump's chance.

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

TEST_F(BoardTest, DoublesPayTheirBonusTimesTheMultiplierAndGiveNoExtraRoll) {
  auto& w = Start({.tweakConfig =
                       [](game::config::ConfigAssets& a) {
                         // This cash reward and the saved extra of 200 are added before the
                         // multiplier applies: (1000 + 200) * 3 = 3600.
                         a.doubleRollDiceDataSO.DoubleRollData[0].CashReward = 1000;
                         a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 3}};
                       },
                   .savedState =
                       [](platform::PlayerPrefs& p) {
                         p.SetInt("ExtraDoubleRollMoneyReward", 200);
                         p.SetInt("GameMultiplier", 3);
                         p.SetInt("TotalDice", 30);
                       }});
  const uint64_t before = w.data().GetTotalMoney();
  // 5 + 5 from the start tile lands on the empty corner 10: only the bonus pays.
  ASSERT_TRUE(w.RollWithFaces(5, 5));
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetTotalMoney(), before + 3600);
  // A throw costs as many dice as the multiplier, 30 - 3 = 27, and the double gives none back.
  EXPECT_EQ(w.data().GetTotalDice(), 27);
  EXPECT_EQ(w.board().CharacterTileStand, 10);
  EXPECT_EQ(w.analytics().Count("Double_Tehran"), 1);
  // Compares the serialized text, so the order of the fields counts as well as their values.
  // RemainingDice is the count after the throw's cost.
  EXPECT_EQ(w.sdk().Body("Gameplay/Roll").dump(),
            R"({"StartingTile":0,"DestinationTile":10,"Multiplier":3,"Faces":[5,5],)"
            R"("RemainingDice":27})");

  // Different faces pay no bonus.
  const uint64_t after = w.data().GetTotalMoney();
  // The faces again add up to 10, so it is their being equal, not their sum, that earns the bonus.
  ASSERT_TRUE(w.RollWithFaces(4, 6));  // to the parking corner 20
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetTotalMoney(), after);
}

// The quick-win steps the dice and the start tile report.
class RecordingQuickWin : public game::QuickWinController {
 public:
  // Counts a report only if it has an amount of 1 and asks for the multiplier, so a step reported
  // with other arguments shows up as missing. The override hides the base class's overloads of the
  // same name, which the using declaration brings back.
  void ProgressTask(game::config::TaskType type, int amount, bool applyMulti) override {
    if (amount == 1 && applyMulti) ++steps[type];
  }
  using game::QuickWinController::ProgressTask;
  std::map<game::config::TaskType, int> steps;
};

TEST_F(BoardTest, RollsDoublesAndTheStartTileReportTheirQuickWinSteps) {
  auto& w =
      Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("CharacterTileIndex", 36); }});
  auto* quickWin = w.hub().gameObject().AddComponent<RecordingQuickWin>();
  w.hub().quickWinController = quickWin;
  ASSERT_TRUE(w.RollWithFaces(2, 2));  // 36 + 4 lands on the start tile
  ASSERT_TRUE(w.RunUntilIdle());
  // Unequal faces, so the count of throws rises to 2 while the count of doubles stays at 1.
  ASSERT_TRUE(w.RollWithFaces(1, 2));  // 0 -> 3
  ASSERT_TRUE(w.RunUntilIdle());
  using game::config::TaskType;
  EXPECT_EQ(quickWin->steps[TaskType::Roll], 2);
  EXPECT_EQ(quickWin->steps[TaskType::DoubleRoll], 1);
  EXPECT_EQ(quickWin->steps[TaskType::GoReward], 1);  // the landing on the start tile
}

TEST_F(BoardTest, TheFirstCityRollNeverLandsOnAnEmptyOrATaxTile) {
  struct Case {
    int savedTile;
    // Sums of the two faces, not tile numbers. From 35, a 3 is barred because it leads to 38, and
    // a 9 because 44 wraps round to 4.
    std::set<int> neverThrown;
  };
  // From 0: tile 4 is a tax, 10 empty. From 35 round the corner: 38 and 4
  // are taxes; 40 % 40 = 0, the start tile, is kept. From 28: 38 is a tax.
  for (const Case& c : {Case{0, {4, 10}}, Case{35, {3, 9}}, Case{28, {10}}}) {
    SCOPED_TRACE("from tile " + std::to_string(c.savedTile));
    auto& w = Start({.savedState = [&](platform::PlayerPrefs& p) {
      p.SetInt("CharacterTileIndex", c.savedTile);
    }});
    std::map<int, int> sums;
    // For each sum, the values seen on the first die, to check how a chosen sum is split into
    // faces.
    std::map<int, std::set<int>> firstFaces;
    for (int i = 0; i < 4000; ++i) {
      auto [a, b] = w.dice().GenerateFirstCityRoll();
      ASSERT_GE(a, 1);
      ASSERT_LE(a, 6);
      ASSERT_GE(b, 1);
      ASSERT_LE(b, 6);
      ++sums[a + b];
      firstFaces[a + b].insert(a);
    }
    for (int s = 2; s <= 12; ++s) {
      if (c.neverThrown.count(s)) {
        // Indexing the map creates a zero entry for a sum that never came up, so this reads 0
        // instead of failing.
        EXPECT_EQ(sums[s], 0) << s;
      } else {
        // With 9 or 10 sums kept, each is expected 400 to 444 times in 4000 draws. Two ordinary
        // dice would give a 2 or a 12 only about 111 times, so the bound also tells the uniform
        // draw from a natural throw.
        EXPECT_GT(sums[s], 200) << s;  // uniform over the kept sums
      }
    }
    // 12 can only be 6 + 6 and 2 only 1 + 1, while 7 can start with any face. The guards skip a
    // sum that a case bars, since its set would be empty.
    if (!c.neverThrown.count(12)) {
      EXPECT_EQ(firstFaces[12], std::set<int>{6});
    }
    if (!c.neverThrown.count(2)) {
      EXPECT_EQ(firstFaces[2], std::set<int>{1});
    }
    if (!c.neverThrown.count(7)) {
      EXPECT_EQ(firstFaces[7], (std::set<int>{1, 2, 3, 4, 5, 6}));
    }
  }
}

TEST_F(BoardTest, AThrowInTheFirstCityIsScriptedAndLaterCitiesThrowFreely) {
  // No railroad card: the pawn stands where the throw took it.
  auto& w = Start({.tweakConfig =
                       [](game::config::ConfigAssets& a) {
                         for (auto& city : a.chanceTileDataSO.cityChanceTileDatas) {
                           // The railroad's share is added to the first income card before it is
                           // zeroed, so each city's chances keep their total.
                           city.chanceIncomeDatas[0].chance += city.railroadChance;
                           city.railroadChance = 0;
                         }
                       },
                   .savedState = [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 500); }});
  std::set<int> landings;
  for (int i = 0; i < 60; ++i) {
    // The script applies to the first city only, so a level gained on the way would make the
    // landings below meaningless.
    ASSERT_EQ(w.data().GetCityLevel(), 0);
    const int from = w.board().CharacterTileStand;
    w.hub().RollDice();
    ASSERT_TRUE(w.RunUntilIdle());
    landings.insert(w.board().CharacterTileStand);
    const int thrown = w.dice().GetRolledDice();
    // Holds only while nothing but the throw moves the pawn, which is why the railroad cards were
    // taken out above.
    EXPECT_EQ((from + thrown) % 40, w.board().CharacterTileStand);
  }
  for (int taxOrEmpty : {4, 10, 20, 38}) EXPECT_EQ(landings.count(taxOrEmpty), 0u) << taxOrEmpty;

  w.data().SetCityLevel(1);
  bool landedOnTaxOrEmpty = false;
  // Free throws are random, so the loop ends at the first such landing; 200 only bounds the wait.
  for (int i = 0; i < 200 && !landedOnTaxOrEmpty; ++i) {
    w.hub().RollDice();
    ASSERT_TRUE(w.RunUntilIdle());
    const int t = w.board().CharacterTileStand;
    landedOnTaxOrEmpty = t == 4 || t == 10 || t == 20 || t == 38;
  }
  EXPECT_TRUE(landedOnTaxOrEmpty);
}

TEST_F(BoardTest, TamperedCountersAtThe32BitLimitsNeitherOverflowNorMoveThePawnOffTheBoard) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    int dice, capacity, tile;
  };
  // Pairs the extremes so that differences such as capacity minus dice would overflow in plain int
  // arithmetic: a maximum capacity with minimum dice, and the reverse.
  for (const Case& c : {Case{kMin, 35, 0}, Case{kMin, kMax, kMax}, Case{kMax, kMin, kMax},
                        Case{kMax, kMax, kMin}, Case{40, kMax, kMax}}) {
    SCOPED_TRACE("dice " + std::to_string(c.dice) + ", capacity " + std::to_string(c.capacity) +
                 ", tile " + std::to_string(c.tile));
    auto& w = Start({.savedState = [&](platform::PlayerPrefs& p) {
      p.SetInt("TotalDice", c.dice);
      p.SetInt("DiceMaxCapacity", c.capacity);
      p.SetInt("CharacterTileIndex", c.tile);
    }});
    // The full-dice arithmetic: the countdown, the reminder and its hours.
    w.engine().RunFor(3);
    w.dice().SetFreeDiceTimerState();
    w.dice().SetFullDiceNotification();
    const int seconds = w.dice().HowManySecondsUntilFullDice();
    // Negative counters count as 0 on both sides. Minimum dice with capacity 35 therefore leaves
    // time to wait, while equal maximums leave none.
    if (std::max(0, c.capacity) > std::max(0, c.dice)) {
      EXPECT_GT(seconds, 0);
    } else {
      EXPECT_LE(seconds, 0);
    }
    // The first-city roll starts from the tile the pawn stands on.
    ASSERT_EQ(w.board().CharacterTileStand, 0);
    for (int i = 0; i < 50; ++i) {
      auto [a, b] = w.dice().GenerateFirstCityRoll();
      EXPECT_NE(a + b, 4) << "tile 4 is a tax";
      EXPECT_NE(a + b, 10) << "tile 10 is empty";
    }
    // Cases with minimum dice have nothing to throw with, so only the others go on to move the
    // pawn.
    if (c.dice >= 1) {
      ASSERT_TRUE(w.RollWithFaces(1, 2));
      ASSERT_TRUE(w.RunUntilIdle());
      EXPECT_EQ(w.board().CharacterTileStand, 3);
    }
  }
}

TEST_F(BoardTest, TheSpecialJumpNeedsTheSwitchAndARailroadDestination) {
  auto& w = Start();
  // Returns the share of 4000 draws that chose the jump.
  auto rate = [&](int moveCount, int destination) {
    int jumps = 0;
    for (int i = 0; i < 4000; ++i) jumps += w.dice().SpecialJumpChance(moveCount, destination);
    return jumps / 4000.0;
  };
  EXPECT_EQ(rate(5, 5), 0.0);  // "TestSpecialJump" 0: never
  w.data().SetTestSpecialJump(1);
  // The standard error over 4000 draws is about 0.008, so a tolerance of 0.03 leaves almost four
  // of them and a chance failure is rare.
  EXPECT_NEAR(rate(5, 5), 0.45, 0.03);
  EXPECT_NEAR(rate(6, 15), 0.6, 0.03);
  EXPECT_EQ(rate(6, 16), 0.0);  // not a railroad
  EXPECT_EQ(rate(6, 99), 0.0);  // no tile
}

TEST_F(BoardTest, PresetFacesAreClampedAndKeptForEveryThrow) {
  auto& w = Start({.savedState = [](platform::PlayerPrefs& p) { p.SetInt("TotalDice", 50); }});
  w.dice().SetRollNumber1(-3);
  w.dice().SetRollNumber2(250);
  // Preset values are clamped to 0 to 100, not to a die's faces: -3 becomes 0 and 250 becomes 100.
  EXPECT_EQ(w.dice().GetRollNumber1(), 0);
  EXPECT_EQ(w.dice().GetRollNumber2(), 100);
  // Set once: every throw through the hub keeps them.
  w.prefs().SetInt(game::DiceManager::kCustomDiceTestKey, 1);
  w.dice().SetRollNumber1(2);
  w.dice().SetRollNumber2(3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("throw " + std::to_string(i + 1));
    const int dice = w.data().GetTotalDice();
    w.hub().RollDice();
    // A refused throw would leave the board idle and let the wait below pass, so the spent dice
    // are the proof that it was made.
    ASSERT_LT(w.data().GetTotalDice(), dice) << "the throw was refused";
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(w.dice().GetRollNumber1(), 2);
    EXPECT_EQ(w.dice().GetRollNumber2(), 3);
    // Each throw adds 2 + 3, giving tiles 5, 10 and 15. Tiles 5 and 15 are railroads, but the
    // special jump is off by default, so the pawn walks the plain sum.
    EXPECT_EQ(w.board().CharacterTileStand, 5 * (i + 1));
  }
}

}  // namespace
}  // namespace boardtest

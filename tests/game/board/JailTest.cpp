// The jail: the escape decided on entering, three rolls with the chances
// left on the label, the dice won or the fine taken, a tap while the dice
// fall, auto-roll, and a jail resumed after a restart.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/TileAction/JailManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::JailManager;

constexpr int kJailTile = 30;

TEST(JailEscape, TheFirstNineCitiesEscapeMoreOften) {
  struct Case {
    float u;
    int city;
    int32_t turn;
  };
  // The first two cases put u = 0.5 between the two chances, so city 8 escapes and city 9 does
  // not. The others pin the bounds, which are inclusive: in city 0 a u of 0.7 escapes and 0.71
  // does not; 0.3 escapes in city 11 and 0.31 does not in city 9.
  for (const Case& c : {Case{0.5f, 8, 1}, Case{0.5f, 9, -1}, Case{0.7f, 0, 2}, Case{0.71f, 0, -1},
                        Case{0.3f, 11, 0}, Case{0.31f, 9, -1}}) {
    SCOPED_TRACE("u " + std::to_string(c.u) + ", city " + std::to_string(c.city));
    // Where -1 is expected, 1 is passed as the drawn turn, so the -1 can only come from the
    // refused escape. Otherwise the drawn turn must come back unchanged.
    EXPECT_EQ(JailManager::DecideEscapeTurn(c.u, c.city, c.turn < 0 ? 1 : c.turn), c.turn);
  }
}

WorldOptions Jailed(int multiplier, std::function<void(platform::PlayerPrefs&)> more = {}) {
  WorldOptions o;
  o.tweakConfig = [](game::config::ConfigAssets& a) {
    a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 2}, {0, 3}};
    a.jailTileDataSO.cityJailTileDatas[0].Penalty = 2500;
    a.jailTileDataSO.cityJailTileDatas[0].diceMulti = 2;
  };
  // Captured by value, since the lambda runs after this function has returned. `more` runs last
  // and can override the values set before it.
  o.savedState = [multiplier, more](platform::PlayerPrefs& p) {
    p.SetInt("GameMultiplier", multiplier);
    p.SetInt("TotalDice", 100);
    p.SetString("TotalMoney", "100000");
    if (more) more(p);
  };
  return o;
}

JailManager& Jail(BoardWorld& w) {
  return *w.parts().jailManager;
}

// Lands on the jail from tile 27 and waits for the jail's roll button.
void EnterJail(BoardWorld& w) {
  // The board's tile and the saved index are set together so that both agree on the start; 27 + 1
  // + 2 lands on 30.
  w.board().CharacterTileStand = 27;
  w.data().SetCharacterTileIndex(27);
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.engine().RunUntil([&] { return Jail(w).canRoll; }, 30));
}

std::string Chances(BoardWorld& w) {
  return Jail(w).chancesRemainingText->text();
}

// Taps the jail's roll button and waits for the dice to settle.
void Roll(BoardWorld& w) {
  Jail(w).rollButton->onClick.Invoke();
  // The wait must outlast the fall of the dice: a tap during it is ignored, so a second Roll would
  // count nothing.
  w.engine().RunFor(1.2);
}

TEST_F(BoardTest, ThreeRollsWithoutADoubleCostTheFineWhateverTheMultiplier) {
  auto& w = Start(Jailed(3));
  EnterJail(w);
  JailManager& jail = Jail(w);
  // The escape is decided on entering, so it can be overridden only now; -1 means that no roll
  // escapes.
  jail.escapeTurn = -1;
  EXPECT_EQ(Chances(w), "3 فرصت مونده");
  EXPECT_TRUE(jail.panel->activeSelf());
  // Read after the landing, so the dice spent on the board roll are not part of the comparison.
  const uint64_t money = w.data().GetTotalMoney();
  const int dice = w.data().GetTotalDice();
  for (const char* label : {"2 فرصت مونده", "1 فرصت مونده", "0 فرصت مونده"}) {
    Roll(w);
    EXPECT_EQ(Chances(w), label);
    EXPECT_NE(jail.firstDiceText->text(), jail.secondDiceText->text()) << "never a double";
  }
  EXPECT_EQ(w.data().GetTotalMoney(), money - 2500) << "the fine, not times 3";
  EXPECT_EQ(w.data().GetTotalDice(), dice);
  EXPECT_TRUE(jail.losePanel->activeSelf());
  EXPECT_EQ(jail.penaltyText->text(), "2500");
  // The saved jail goes with the last roll; if it stayed, a restart would put the player back in
  // jail.
  EXPECT_FALSE(w.prefs().HasKey(JailManager::kJailStateKey));
  EXPECT_FALSE(w.hub().canRollAgain) << "the bars open first";
  EXPECT_TRUE(w.RunUntilIdle(5));
  EXPECT_FALSE(jail.panel->activeSelf());
  EXPECT_EQ(w.sdk().Count("Gameplay/Jail/Roll"), 3);
  const auto exits = w.sdk().Named("Gameplay/Jail/Exit");
  ASSERT_EQ(exits.size(), 1u);
  EXPECT_EQ(exits[0].body["CashFined"], 2500);
}

TEST_F(BoardTest, TheThirdRollSetToEscapeIsADoubleThatPaysFaceTimesMultiplierTimesFactor) {
  auto& w = Start(Jailed(3));
  EnterJail(w);
  JailManager& jail = Jail(w);
  // Turns count from 0, so 2 is the third roll; the two before it must not be doubles.
  jail.escapeTurn = 2;
  const uint64_t money = w.data().GetTotalMoney();
  const int dice = w.data().GetTotalDice();
  Roll(w);
  Roll(w);
  EXPECT_NE(jail.firstDiceText->text(), jail.secondDiceText->text());
  Roll(w);
  const int face = std::stoi(jail.firstDiceText->text());
  EXPECT_EQ(jail.secondDiceText->text(), jail.firstDiceText->text());
  // Face times the multiplier 3 times diceMulti 2: a double 4 wins 4 x 3 x 2 = 24 dice.
  EXPECT_EQ(w.data().GetTotalDice(), dice + face * 3 * 2);
  EXPECT_EQ(jail.rewardText->text(), std::to_string(face * 6));
  EXPECT_EQ(w.data().GetTotalMoney(), money);
  EXPECT_TRUE(w.RunUntilIdle(5));
}

TEST_F(BoardTest, ATapWhileTheDiceFallDoesNothing) {
  auto& w = Start(Jailed(1));
  EnterJail(w);
  JailManager& jail = Jail(w);
  jail.escapeTurn = -1;
  jail.rollButton->onClick.Invoke();
  w.engine().RunFor(0.3);
  // The button and the direct call are both tried 0.3 s into the fall, so a guard on the button
  // alone would not pass.
  jail.rollButton->onClick.Invoke();
  jail.RollForJail();
  w.engine().RunFor(1.0);
  EXPECT_EQ(jail.currentTries, 1);
  EXPECT_EQ(w.sdk().Count("Gameplay/Jail/Roll"), 1);
  EXPECT_EQ(Chances(w), "2 فرصت مونده");
}

TEST_F(BoardTest, InAutoRollTheJailRollsByItselfToItsEnd) {
  auto& w = Start(Jailed(2));
  w.hub().autoRoll = true;
  w.board().CharacterTileStand = 27;
  w.data().SetCharacterTileIndex(27);
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.engine().RunUntil([&] { return Jail(w).canRoll; }, 30));
  Jail(w).escapeTurn = -1;
  // The checks come 0.45 s and 0.55 s after the button went live, one on either side of the 0.5 s
  // delay.
  w.engine().RunFor(0.45);
  EXPECT_EQ(Jail(w).currentTries, 0);
  w.engine().RunFor(0.1);
  EXPECT_FALSE(Jail(w).canRoll) << "the first roll 0.5 s after the button is live";
  ASSERT_TRUE(w.engine().RunUntil([&] { return !Jail(w).inJail; }, 20));
  EXPECT_EQ(w.sdk().Count("Gameplay/Jail/Roll"), 3);
}

TEST_F(BoardTest, AJailInterruptedByAStopResumesWithItsRollsLeftAndFinesOnce) {
  uint64_t money = 0;
  {
    auto& w = Start(Jailed(1));
    EnterJail(w);
    Jail(w).escapeTurn = -1;
    Roll(w);
    money = w.data().GetTotalMoney();
    w.data().CommitPlayerState();
  }
  // The same configuration, the saved state as the last run left it.
  const WorldOptions resumed{.tweakConfig = Jailed(1).tweakConfig};
  // These options carry no savedState, so the stored prefs are not written over. escapeTurn is not
  // set again either: the fine after two more rolls relies on the -1 having been saved with the
  // jail.
  auto& w = Restart(resumed);
  EXPECT_FALSE(w.hub().canRollAgain) << "back in jail, no roll";
  ASSERT_TRUE(w.engine().RunUntil([&] { return Jail(w).canRoll; }, 10));
  EXPECT_EQ(Jail(w).currentTries, 1);
  EXPECT_EQ(Chances(w), "2 فرصت مونده");
  Roll(w);
  Roll(w);
  EXPECT_EQ(w.data().GetTotalMoney(), money - 2500);
  EXPECT_TRUE(w.RunUntilIdle(5));
  auto& again = Restart(resumed);
  again.engine().RunFor(1);
  EXPECT_FALSE(Jail(again).inJail);
  EXPECT_EQ(again.data().GetTotalMoney(), money - 2500) << "fined once";
}

}  // namespace
}  // namespace boardtest

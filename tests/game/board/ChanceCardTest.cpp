// Chance cards: the weighted draw over the city's table, each card's effect
// and the roll gate it re-opens, the tutorial's dice card, the auto-roll
// claim, the one tap listener, and a card dealt again after a restart.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/RandomCard/CardManager.h"
#include "game/board/RandomCard/RandomCardScript.h"
#include "game/board/TileAction/ChanceTileScript.h"
#include "game/core/Features/Board/ITutorialManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::CardManager;
using game::ChanceTileScript;
using Kind = ChanceTileScript::CardKind;

constexpr int kChanceTile = 7;

// Amounts follow from the position and only the weights are passed in: incomes {0.3, 0.2} become
// 1000 at 0.3 and 2000 at 0.2, and dice {0.1, 0.2} become 10 at 0.1 and 20 at 0.2.
game::config::ChanceTileDataSO::CityChanceTileData City(std::vector<float> incomes,
                                                        std::vector<float> dice, float railroad) {
  game::config::ChanceTileDataSO::CityChanceTileData city;
  for (std::size_t i = 0; i < incomes.size(); ++i)
    city.chanceIncomeDatas.push_back({int32_t(1000 * (i + 1)), incomes[i]});
  for (std::size_t i = 0; i < dice.size(); ++i)
    city.chanceDiceDatas.push_back({int32_t(10 * (i + 1)), dice[i]});
  city.railroadChance = railroad;
  return city;
}

// The running sums are 0.5, 0.8 and 1.0, and a card is dealt once its sum is equal to or above the
// draw: 0.5 still gives the income, 0.5001 the dice. The short table ends at 0.99, so 0.995 passes
// every sum and falls to the last card.
TEST(ChanceDraw, TheRunningSumReachingTheDrawDealsTheCardAndAShortTableDealsItsLast) {
  const auto table = ChanceTileScript::BuildDrawTable(City({0.5f}, {0.3f}, 0.2f), false);
  ASSERT_EQ(table.size(), 3u);
  struct Case {
    std::vector<ChanceTileScript::Card> table;
    float u;
    const char* label;
  };
  const auto shortTable = ChanceTileScript::BuildDrawTable(City({0.5f}, {0.3f}, 0.19f), false);
  for (const Case& c : {Case{table, 0.0f, "Income 1000"}, Case{table, 0.5f, "Income 1000"},
                        Case{table, 0.5001f, "Dice 10"}, Case{table, 1.0f, "Railroad"},
                        // Weights just below 1: a draw above their sum still deals a card.
                        Case{shortTable, 0.995f, "Railroad"}, Case{shortTable, 1.0f, "Railroad"}}) {
    SCOPED_TRACE(std::to_string(c.u));
    EXPECT_EQ(c.table[ChanceTileScript::PickCard(c.table, c.u)].label, c.label);
  }
}

// The table's order is incomes, dice, railroad. The cash grab changes the label of the first entry
// but keeps its weight of 0.3, so the odds of the other cards do not move.
TEST(ChanceDraw, TheCashGrabCardTakesTheFirstIncomeCardsPlaceWhileItsEventRuns) {
  const auto city = City({0.3f, 0.2f}, {0.1f, 0.2f}, 0.2f);
  std::vector<std::string> labels, grabbing;
  for (const auto& card : ChanceTileScript::BuildDrawTable(city, false))
    labels.push_back(card.label);
  for (const auto& card : ChanceTileScript::BuildDrawTable(city, true))
    grabbing.push_back(card.label + " " + std::to_string(card.weight));
  // The whole list is compared, so a change in the table's order fails here too; the order decides
  // which card a given draw reaches.
  EXPECT_EQ(labels, (std::vector<std::string>{"Income 1000", "Income 2000", "Dice 10", "Dice 20",
                                              "Railroad"}));
  EXPECT_EQ(grabbing[0], "Cash Grab " + std::to_string(0.3f));
  EXPECT_EQ(grabbing[1], "Income 2000 " + std::to_string(0.2f));
}

// A city whose only card is an income of 1000 (or a dice card of 7).
WorldOptions OneCard(bool dice, int multiplier,
                     std::function<void(platform::PlayerPrefs&)> more = {}) {
  WorldOptions o;
  o.tweakConfig = [dice](game::config::ConfigAssets& a) {
    a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 2}, {0, 3}};
    // Every city gets the same weights, so the result does not depend on the city level a test
    // saves.
    for (auto& city : a.chanceTileDataSO.cityChanceTileDatas) {
      city.chanceIncomeDatas = {{1000, dice ? 0.0f : 1.0f}};
      city.chanceDiceDatas = {{7, dice ? 1.0f : 0.0f}};
      city.railroadChance = 0;
    }
  };
  // The extra step runs last and can undo the values above it, as the tutorial test does with a
  // deleted key. Both values are captured by copy because the world calls this after OneCard has
  // returned.
  o.savedState = [multiplier, more](platform::PlayerPrefs& p) {
    p.SetInt("GameMultiplier", multiplier);
    p.SetInt("TotalDice", 100);
    p.SetString("TotalMoney", "100000");
    p.SetInt("SeeGameMultiplierTutorial", 1);
    if (more) more(p);
  };
  return o;
}

CardManager& Cards(BoardWorld& w) {
  return *w.parts().cardManager;
}

// Lands on the chance tile 7 from tile 4.
void LandOnChance(BoardWorld& w) {
  // The board's position and the saved index are separate values, so both are moved to tile 4.
  // Faces 1 and 2 then walk 3 tiles to 7.
  w.board().CharacterTileStand = 4;
  w.data().SetCharacterTileIndex(4);
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.engine().RunUntil([&] { return Cards(w).CurrentCard() != nullptr; }, 30));
}

// Goes through the shared card button, as a player's tap does, and gives the effect half a second
// before the caller checks it. A card needs two taps: one to turn it over, one to claim it.
void Tap(BoardWorld& w) {
  Cards(w).clickBtn->onClick.Invoke();
  w.engine().RunFor(0.5);
}

// Follows one card from landing to removal. Nothing is paid at the first tap; the second pays the
// amount already shown on the card.
TEST_F(BoardTest, AnIncomeCardFlipsShowsAndPaysTheAmountPlusTheBonusTimesTheMultiplier) {
  auto& w = Start(
      OneCard(false, 3, [](platform::PlayerPrefs& p) { p.SetInt("ExtraChanceCardReward", 100); }));
  LandOnChance(w);
  game::RandomCardScript* card = Cards(w).CurrentCard();
  EXPECT_EQ(card->rewardText->text(), "3300") << "(1000 + 100) x 3";
  EXPECT_EQ(card->multiplierText->text(), "x3");
  EXPECT_TRUE(Cards(w).parentCardsTransform->activeSelf());
  EXPECT_FALSE(w.hub().canRollAgain) << "the card holds the turn";
  // Read after the landing, so money that changed during the walk does not count and only the
  // claim is measured.
  const uint64_t before = w.data().GetTotalMoney();

  Tap(w);
  EXPECT_TRUE(card->flipped);
  EXPECT_EQ(card->cardAnimator.state, "Flip");
  EXPECT_EQ(w.data().GetTotalMoney(), before) << "turned over, not claimed";
  // The key must outlast the flip: it is what lets a card that was not claimed be dealt again
  // after a restart.
  EXPECT_TRUE(w.prefs().HasKey(CardManager::kPendingCardKey));
  Tap(w);
  EXPECT_EQ(w.data().GetTotalMoney(), before + 3300);
  EXPECT_FALSE(w.prefs().HasKey(CardManager::kPendingCardKey)) << "cleared with the grant";
  EXPECT_TRUE(w.RunUntilIdle(5));
  EXPECT_EQ(Cards(w).CurrentCard(), nullptr) << "the claimed card is gone";
  EXPECT_FALSE(Cards(w).parentCardsTransform->activeSelf());
  // Exactly one event for two taps, and it carries the final 3300 rather than the table's 1000.
  const auto events = w.sdk().Named("Gameplay/DrawCard");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].body["Cash"], 3300);
  EXPECT_EQ(events[0].body["Card"], "Cash");
  EXPECT_EQ(w.analytics().Count("Tehran"), 1) << "the card's resource event";
}

// Plays three cards in a row through the same button. If a finished card left its listener behind,
// a later tap would reach two cards and both the dice and the listener count would be off.
TEST_F(BoardTest, TheCardButtonsOneListenerReachesOnlyTheCardUpNow) {
  auto& w = Start(OneCard(true, 1));
  const std::size_t listeners = Cards(w).clickBtn->onClick.ListenerCount();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Read before the roll, which costs one die: in the first round 100 becomes 99, the flip
    // leaves 99, and the claim of 7 gives 106.
    const int dice = w.data().GetTotalDice();
    LandOnChance(w);
    Tap(w);
    EXPECT_TRUE(Cards(w).CurrentCard()->flipped);
    EXPECT_EQ(w.data().GetTotalDice(), dice - 1) << "one tap turns this card over, nothing more";
    Tap(w);
    EXPECT_EQ(w.data().GetTotalDice(), dice - 1 + 7);
    // Waits for the claimed card to go and the gate to open, since the next round's roll would
    // otherwise be refused.
    ASSERT_TRUE(w.RunUntilIdle(5));
    EXPECT_EQ(Cards(w).clickBtn->onClick.ListenerCount(), listeners);
  }
}

// Counted from the card's appearance, the flip is due at 0.6 s and checked at 0.55 and 0.65 s. The
// claim is due at 1.5 s and checked at 1.45 and 1.6 s.
TEST_F(BoardTest, InAutoRollTheCardTurnsOverAfterAMomentAndIsClaimedWithoutATap) {
  auto& w = Start(OneCard(true, 2));
  w.hub().autoRoll = true;
  w.board().CharacterTileStand = 4;
  w.data().SetCharacterTileIndex(4);
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.engine().RunUntil([&] { return Cards(w).CurrentCard() != nullptr; }, 30));
  game::RandomCardScript* card = Cards(w).CurrentCard();
  // Read with the card already up, so the cost of the roll is not part of the difference.
  const int dice = w.data().GetTotalDice();
  w.engine().RunFor(0.55);
  EXPECT_FALSE(card->flipped);
  w.engine().RunFor(0.1);
  EXPECT_TRUE(card->flipped) << "0.6 s after it was shown";
  w.engine().RunFor(0.8);
  EXPECT_EQ(w.data().GetTotalDice(), dice);
  w.engine().RunFor(0.15);
  EXPECT_EQ(w.data().GetTotalDice(), dice + 14) << "claimed 0.9 s later: 7 x 2";
}

// Counts the calls instead of running a tutorial. Being a component, it belongs to the hub's
// object and goes with the scene, so the pointers to it need no clearing at the end of the test.
class RecordingTutorial : public engine::Component, public game::ITutorialManager {
 public:
  int multiplierTutorials = 0;
  void StartMultiplierTutorial() override { ++multiplierTutorials; }
};

// City level 1 and a missing tutorial key bring up the special card. The city's table holds all
// its weight on an income of 1000, so a reward of 40 shows that the table was not used.
TEST_F(BoardTest, TheFirstChanceCardAfterTehranIsTwentyDiceThatStartTheMultiplierTutorial) {
  auto& w = Start(OneCard(false, 2, [](platform::PlayerPrefs& p) {
    p.SetInt("CityLevel", 1);
    p.DeleteKey("SeeGameMultiplierTutorial");
  }));
  auto* tutorial = w.hub().gameObject().AddComponent<RecordingTutorial>();
  // Hub, card manager and chance tiles each hold their own pointer to the tutorial, so all of them
  // have to be given the recorder.
  w.hub().tutorialManager = tutorial;
  Cards(w).tutorialManager = tutorial;
  for (game::BoardTile* tile : w.board().tiles)
    if (auto* chance = dynamic_cast<ChanceTileScript*>(tile)) chance->tutorialManager = tutorial;
  // Switched on only to see the landing switch it off. With it off the card waits, so the two taps
  // below are what turn it over and claim it.
  w.hub().autoRoll = true;
  w.board().CharacterTileStand = 4;
  w.data().SetCharacterTileIndex(4);
  ASSERT_TRUE(w.RollWithFaces(1, 2));
  ASSERT_TRUE(w.engine().RunUntil([&] { return Cards(w).CurrentCard() != nullptr; }, 30));
  EXPECT_FALSE(w.hub().autoRoll) << "auto-roll is switched off";
  EXPECT_EQ(Cards(w).CurrentCard()->rewardText->text(), "40") << "20 x 2, not the income card";
  const int dice = w.data().GetTotalDice();
  Tap(w);
  // Turning the card over must not start the tutorial; only the claim may.
  EXPECT_EQ(tutorial->multiplierTutorials, 0);
  Tap(w);
  EXPECT_EQ(w.data().GetTotalDice(), dice + 40);
  EXPECT_EQ(tutorial->multiplierTutorials, 1) << "after the claim";
}

// Uses three worlds on one folder: the first stops with a card up, the second deals and pays it,
// the third must find nothing left to pay.
TEST_F(BoardTest, ACardUpWhenTheGameStoppedIsDealtAgainAndPaidOnce) {
  {
    auto& w = Start(OneCard(false, 2));
    LandOnChance(w);
    w.data().CommitPlayerState();
  }
  // The options write dice, money and multiplier anew but leave the pending card's key alone, so
  // the card comes from the saved state and not from a new landing.
  auto& w = Restart(OneCard(false, 2));
  EXPECT_FALSE(w.hub().canRollAgain) << "the board waits for the card";
  ASSERT_TRUE(w.engine().RunUntil([&] { return Cards(w).CurrentCard() != nullptr; }, 5));
  EXPECT_EQ(Cards(w).CurrentCard()->rewardText->text(), "2000");
  // Measured in the second world after its own start, so it does not depend on the money the first
  // world ended with.
  const uint64_t before = w.data().GetTotalMoney();
  Tap(w);
  Tap(w);
  EXPECT_TRUE(w.RunUntilIdle(5));
  EXPECT_EQ(w.data().GetTotalMoney(), before + 2000);
  auto& again = Restart(OneCard(false, 2));
  // Gives a card that was still pending a second to appear, so that finding none means the claim
  // cleared it.
  again.engine().RunFor(1);
  EXPECT_EQ(Cards(again).CurrentCard(), nullptr) << "paid once";
  EXPECT_TRUE(again.hub().canRollAgain);
}

}  // namespace
}  // namespace boardtest

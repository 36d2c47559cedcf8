// Cash grab: the note values, a configuration without notes refused at
// load, and the mini-game played by taps: the extra pauses, the last tap
// counted, the count-ups, the claim paying the total times the multiplier
// once and giving the turn back.

#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/events/CashGrab/CashGrabController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/RandomCard/CardManager.h"
#include "game/board/TileAction/ChanceTileScript.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/events/CashGrab/CashGrabGamePlay.h"
#include "game/events/CashGrab/CashGrabModel.h"
#include "tests/support/GameWorld.h"
#include "tests/support/VevivedivRecorder.h"

namespace gametest {
namespace {

// The product is rounded to a whole number first and its low digits are then cut off downwards.
// 12345 x 0.5 is 6172.5, which goes to the even 6172 and is cut to 6100. 12345 x 2 is 24690 and
// gives 24000, 100 x 0.25 is 25 and gives 20, and 250 comes through unchanged.
TEST(CashGrabNoteValue, ShareOfTheFirstPackRoundedHalfToEvenThenCut) {
  struct Case {
    uint64_t pack;
    float multiplier;
    uint64_t value;
  } cases[] = {{12345, 0.5f, 6100}, {12345, 2.0f, 24000}, {1000, 0.25f, 250}, {100, 0.25f, 20}};
  for (const Case& c : cases)
    EXPECT_EQ(game::CashGrabModel::NoteValue(c.pack, c.multiplier), c.value)
        << c.pack << " x " << c.multiplier;
}

// The helpers look the controller up through the hub at each call, so a test must have called
// StartGame before it uses them.
class CashGrabTest : public GameWorld {
 protected:
  game::CashGrabController& grab() {
    return *dynamic_cast<game::CashGrabController*>(hub()->cashGrabController);
  }
  game::CashGrabGamePlay& game() { return *grab()._viewGamePlay; }
  // Taps the grab button, then every note as it falls, until the result shows.
  bool PlayByTaps(int maxTaps) {
    // The grab button is of use only once canGrab is set, so the tap waits for it. If that does
    // not happen within 10 seconds the play returns false.
    if (!RunUntil([&] { return game().canGrab; }, 10)) return false;
    Script("0 tap TapToGrabButton\n");
    for (int i = 0; i < maxTaps && !game().ResultShown(); ++i) {
      // The wait also ends when no items are left, since waiting for another note would then only
      // run into the time limit. The result is looked at again before the tap for the same reason.
      if (!RunUntil([&] { return game().itemsLeft <= 0 || FindNote(); }, 10)) return false;
      if (game().ResultShown()) break;
      Script("0 tap CashNote\n");
      // Time must pass between two taps, because a tapped note stays under its parent until it is
      // removed and FindNote could count it again.
      RunFor(0.15);
    }
    // The result comes some time after the last tap. If maxTaps runs out first, the remaining
    // notes have these 20 seconds to fall away untapped.
    return RunUntil([&] { return game().ResultShown(); }, 20);
  }
  bool FindNote() { return game().cashParentTransform->transform().childCount() > 0; }
};

TEST_F(CashGrabTest, AConfigurationWithoutNotesIsRefusedAtLoad) {
  StartGame();
  game::config::CashGrabDataSO empty;
  // The smallest count is 0 although the largest is 3, and that alone makes Create return no
  // model.
  empty.cashTypeData = {{game::config::CashType::Grey, 0, 3, 0.1f}};
  data().cashGrabDataSO = &empty;
  EXPECT_FALSE(game::CashGrabModel::Create(data()).has_value());
  EXPECT_TRUE(LogContains("without notes"));
}

TEST_F(CashGrabTest, TwelveNotesHaveNoExtraPauseAndThirtyOneHaveTwo) {
  StartGame();
  RunFor(0.5);
  // Twelve notes end before the first pause at 15, so the list stays empty; thirty-one go past
  // both 15 and 30.
  struct Case {
    int notes;
    std::vector<int> pauses;
  } cases[] = {{12, {}}, {31, {15, 30}}};
  for (const Case& c : cases) {
    // Each note is an index into the list of values, so all these zeros share the single value 10.
    game().InstantiateItem(std::vector<int>(std::size_t(c.notes), 0), {10}, 1, false, {});
    ASSERT_TRUE(RunUntil([&] { return game().canGrab; }, 10));
    game().StartGrab();
    ASSERT_TRUE(RunUntil([&] { return game().ResultShown(); }, 60)) << "the notes fall away";
    EXPECT_EQ(game().pausesAfter, c.pauses) << c.notes << " notes";
    EXPECT_EQ(game().totallReward, 0u) << "none tapped";
    // Claiming a total of 0 still closes the game. The loop waits for both the view and the claim
    // to be over, so that the next case does not start inside this one.
    game().Claim();
    ASSERT_TRUE(RunUntil([&] { return !game().IsShown() && !game().isInClaimReward; }, 10));
  }
}

TEST_F(CashGrabTest, ATappedNoteOfAThousandAtFiveCountsUpAndPaysFiveThousandOnce) {
  testsupport::VevivedivRecorder events;
  StartGame();
  RunFor(0.5);
  int after = 0;
  // One note worth 1000 with multiplier 5: the total stays at 1000 through the play, and the
  // multiplier comes in with the count-up and the payout. The callback counts how often the game
  // hands control back.
  game().InstantiateItem({0}, {1000}, 5, false, [&] { ++after; });
  ASSERT_TRUE(PlayByTaps(3));
  EXPECT_EQ(game().totallReward, 1000u) << "the last tap is counted";
  RunFor(0.3);
  EXPECT_EQ(game().rewardWonText->text(), "250") << "the count starts at a quarter";
  ASSERT_TRUE(RunUntil([&] { return game().botPanel->activeSelf(); }, 10));
  EXPECT_EQ(game().rewardWonText->text(),
            game::CurrencyManager::GetDigitWithSpecialChar(5000, ","));
  // The balance is read before the first claim. Two quick taps, a direct call during the payout
  // and another after it must together add 5000 and call back once.
  const uint64_t money = data().GetTotalMoney();
  Script("0 tap ClaimButton\n0.05 tap ClaimButton\n");
  RunFor(0.2);
  game().Claim();
  ASSERT_TRUE(RunUntil([&] { return after == 1 && !game().isInClaimReward; }, 10));
  game().Claim();
  // Two more seconds give a second payout time to show up before the balance is compared.
  RunFor(2.0);
  EXPECT_EQ(data().GetTotalMoney(), money + 5000) << "paid once";
  EXPECT_EQ(after, 1);
  const auto exit = events.Body("LiveOps/CashGrab/Exit")["Body"];
  EXPECT_EQ(exit["CollectedCash"], 1000);
  EXPECT_EQ(exit["RewardedCash"], 5000);
  EXPECT_EQ(exit["Multiplier"], 5);
}

TEST_F(CashGrabTest, TheEventsGameHasEveryColoursNotesAndPaysWhatWasTapped) {
  StartGame();
  RunFor(0.5);
  grab().IncreaseCashGrabTime(20);
  EXPECT_TRUE(grab().isRunning);
  bool done = false;
  grab().CashGrabAction([&] { done = true; });
  const auto& config = data().cashGrabDataSO->cashTypeData;
  int min = 0, max = 0;
  for (const auto& c : config) {
    min += c.minCount;
    max += c.maxCount;
  }
  // Each colour adds between its own minimum and maximum, so the number of notes must lie between
  // the two sums.
  EXPECT_GE(int(game()._cashToInstatiate.size()), min);
  EXPECT_LE(int(game()._cashToInstatiate.size()), max);
  ASSERT_TRUE(PlayByTaps(80));
  const uint64_t money = data().GetTotalMoney();
  // The total is kept without the multiplier, which is applied to the expected balance below.
  const uint64_t total = game().totallReward;
  EXPECT_GT(total, 0u);
  ASSERT_TRUE(RunUntil([&] { return game().botPanel->activeSelf(); }, 10));
  Script("0 tap ClaimButton\n");
  ASSERT_TRUE(RunUntil([&] { return done; }, 10));
  EXPECT_EQ(data().GetTotalMoney(), money + total * uint64_t(data().GetGameMultiplier()));
}

TEST_F(CashGrabTest, ARolledChanceCardDealsTheGameAndItsClaimClearsTheCardInThePayoutsCommit) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("CustomDiceTest", 1);
    p.SetInt("TotalDice", 100);
  });
  RunFor(0.5);
  grab().IncreaseCashGrabTime(20);
  // Only the first income card, whose place the cash-grab card takes.
  auto* chance = dynamic_cast<game::ChanceTileScript*>(board().tiles[7]);
  ASSERT_NE(chance, nullptr);
  // The changes go into a copy, which leaves the loaded configuration as it was. The copy must
  // outlive the roll, because the tile reads it through a pointer.
  game::config::ChanceTileDataSO onlyIncome = *chance->chanceTileDataSO;
  for (auto& city : onlyIncome.cityChanceTileDatas) {
    // With the other chances at 0 and the first income card's at 1, the draw has a single possible
    // outcome whatever the random numbers are.
    for (auto& income : city.chanceIncomeDatas) income.chance = 0;
    city.chanceIncomeDatas.at(0).chance = 1;
    for (auto& dice : city.chanceDiceDatas) dice.chance = 0;
    city.railroadChance = 0;
  }
  chance->chanceTileDataSO = &onlyIncome;
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 10));

  // 3 and 4 from the start land on the chance tile.
  dice().SetRollNumber1(3);
  // The sum of 7 matches the index of the tile taken from the board above.
  dice().SetRollNumber2(4);
  hub()->RollDice();
  game::CardManager& cards = *chance->cardManager;
  ASSERT_TRUE(RunUntil([&] { return cards.CurrentCard() != nullptr; }, 30));
  const uint64_t money = data().GetTotalMoney();
  // The first tap turns the card over and the second opens the game; the loop stops early if the
  // game already shows. The 0.6 seconds let the card's animation move on between taps.
  for (int tap = 0; tap < 2 && !game().IsShown(); ++tap) {
    cards.clickBtn->onClick.Invoke();
    RunFor(0.6);
  }
  ASSERT_TRUE(RunUntil([&] { return game().IsShown(); }, 10)) << "the card opens the game";
  EXPECT_TRUE(data().Prefs().HasKey(game::CardManager::kPendingCardKey))
      << "the card is owed until the claim pays";
  EXPECT_FALSE(hub()->canRollAgain);

  ASSERT_TRUE(PlayByTaps(80));
  const uint64_t owed = game().totallReward * uint64_t(std::max(1, data().GetGameMultiplier()));
  EXPECT_GT(owed, 0u);
  ASSERT_TRUE(RunUntil([&] { return game().botPanel->activeSelf(); }, 10));
  Script("0 tap ClaimButton\n");
  // The wait ends as soon as the balance changes, so the file is read right after the payout and
  // before the game has closed.
  ASSERT_TRUE(RunUntil([&] { return data().GetTotalMoney() != money; }, 5));
  // The payout and the card's clearing are one commit: read back what is saved.
  platform::PlayerPrefs saved(dataDir() / "PlayerPrefs.sqlite");
  // A second store opened on the same file sees only what was committed, not values still held in
  // the running game's memory.
  EXPECT_FALSE(saved.HasKey(game::CardManager::kPendingCardKey));
  EXPECT_EQ(saved.GetString("TotalMoney", ""), std::to_string(money + owed));
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain && !game().IsShown(); }, 10))
      << "the board's turn comes back";
  EXPECT_EQ(data().GetTotalMoney(), money + owed) << "paid once";
}

}  // namespace
}  // namespace gametest

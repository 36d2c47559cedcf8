// Auto-roll for a hundred rolls in virtual time: at every landing the dice,
// the cash and the saved tile agree with an independent ledger of the rules,
// and a restart reads back the same state.

#include "game/board/Board/BoardDescription.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/BoardTile.h"
#include "game/board/Board/DiceManager.h"
#include "game/board/UI/RollButton.h"
#include "game/board/UI/RollManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::TileKind;

// The ledger hooks into the tiles' own actions and books what each landing should pay, using
// config values and the dice shown. Comparing at each landing pins a mismatch to the roll that
// caused it.
TEST_F(BoardTest, AHundredAutoRollsKeepDiceCashAndTileConsistent) {
  constexpr int kMultiplier = 2;
  constexpr int kStartDice = 1000;
  auto& w = Start({.tweakConfig =
                       [](game::config::ConfigAssets& a) {
                         // Lists the multiplier 2 that the saved state selects.
                         a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, kMultiplier}};
                         // The chance cards and the jail play their flows
                         // and pay nothing, so the ledger is the tiles' own.
                         for (auto& city : a.chanceTileDataSO.cityChanceTileDatas) {
                           city.chanceIncomeDatas = {{0, 0.5f}};
                           city.chanceDiceDatas = {{0, 0.5f}};
                           city.railroadChance = 0;
                         }
                         for (auto& city : a.jailTileDataSO.cityJailTileDatas) {
                           city.Penalty = 0;
                           city.diceMulti = 0;
                         }
                       },
                   .savedState =
                       [](platform::PlayerPrefs& p) {
                         p.SetInt("TotalDice", kStartDice);
                         p.SetInt("GameMultiplier", kMultiplier);
                         p.SetInt("AutoRollActive", 1);
                         // The four extras differ from each other, so a bonus paid from the wrong
                         // one shows up in the cash.
                         p.SetInt("ExtraColorTileReward", 7);
                         p.SetInt("ExtraUtilityMoneyReward", 3);
                         p.SetInt("ExtraGoReward", 11);
                         p.SetInt("ExtraDoubleRollMoneyReward", 13);
                       }});
  const auto& a = w.assets();
  const auto& description = *w.parts().description;
  const int64_t m = kMultiplier;
  // The extra is added before multiplying: a reward of 100 would give (100 + 7) * 2 = 214.
  const int64_t colour = (a.colorTileDataSO.cityColorTileDatas[0].reward + 7) * m;
  const int64_t perPip = a.utilityTileDataSO.cityUtilityTileDatas[0].diceMultiplier;
  const int64_t salary = (a.goTileDataSO.cityGoTileDatas[0].reward + 11) * m;
  // Unlike the rewards, the tax is not multiplied.
  const int64_t penalty = a.taxTileDataSO.cityTaxTileDatas[0].penalty;
  const int64_t doubles = (a.doubleRollDiceDataSO.DoubleRollData[0].CashReward + 13) * m;

  int64_t expectedCash = int64_t(w.data().GetTotalMoney());
  int landings = 0;
  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    // The counter rises only on a failed check, and only the first five are printed, because one
    // wrong payment would make the later landings fail too. The total is asserted at the end.
    if (!ok && failures++ < 5) ADD_FAILURE() << "landing " << landings << ": " << what;
  };
  for (game::BoardTile* tile : w.board().tiles) {
    const auto kind = description.tiles[tile->TileIndex].kind;
    // Salary is also due when the figure passes Go without stopping; a stop there is booked in the
    // switch below.
    if (kind == TileKind::Go)
      tile->AddCrossAction(&landings, "ledger", [&] { expectedCash += salary; });
    tile->AddTileAction(&landings, "ledger", [&, tile, kind] {
      ++landings;
      auto& dice = w.dice();
      // The bonus for equal dice is booked before the tile's own effect, because the tax below is
      // capped by the cash at that moment.
      if (dice.GetRollNumber1() == dice.GetRollNumber2()) expectedCash += doubles;
      switch (kind) {
        case TileKind::Color:
          expectedCash += colour;
          break;
        case TileKind::Utility:
          // With a diceMultiplier of 10 and a roll of 7 this gives 2 * (10 * 7 + 3) = 146.
          expectedCash += m * (perPip * dice.GetRolledDice() + 3);
          break;
        case TileKind::Go:
          expectedCash += salary;
          break;
        case TileKind::Tax:
          // The tax takes no more than there is: a penalty of 50 on a cash of 30 leaves 0.
          expectedCash -= std::min(penalty, expectedCash);
          break;
        default:
          break;
      }
      // Runs inside the landing, so the game must have booked its own payment before this action
      // is called.
      check(int64_t(w.data().GetTotalMoney()) == expectedCash,
            "cash " + std::to_string(w.data().GetTotalMoney()) + ", ledger " +
                std::to_string(expectedCash));
      // A roll costs the multiplier in dice, so after 10 landings 1000 - 20 = 980 must remain.
      check(w.data().GetTotalDice() == kStartDice - landings * kMultiplier,
            "dice " + std::to_string(w.data().GetTotalDice()));
      check(w.data().GetCharacterTileIndex() == tile->TileIndex &&
                w.board().CharacterTileStand == tile->TileIndex,
            "saved tile " + std::to_string(w.data().GetCharacterTileIndex()) + " on tile " +
                std::to_string(tile->TileIndex));
    });
  }

  // Hold the button for a second: auto-roll starts and runs on its own.
  w.parts().rollButton->OnPointerDown();
  w.engine().RunFor(1.0);
  w.parts().rollButton->OnPointerUp();
  ASSERT_TRUE(w.hub().autoRoll);
  // The limit of 1200 seconds is virtual time.
  ASSERT_TRUE(w.engine().RunUntil([&] { return landings >= 100; }, 1200))
      << "only " << landings << " landings";
  w.parts().rollManager->PressStopOverlay();
  // A roll under way when auto-roll stops still finishes, so landings can end above 100; the dice
  // check below uses the counted value.
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(failures, 0);

  // Copied before Restart, which replaces the running game.
  const uint64_t cash = w.data().GetTotalMoney();
  const int dice = w.data().GetTotalDice();
  const int tile = w.data().GetCharacterTileIndex();
  EXPECT_EQ(dice, kStartDice - landings * kMultiplier);
  auto& again = Restart();
  EXPECT_EQ(again.data().GetTotalMoney(), cash);
  EXPECT_EQ(again.data().GetTotalDice(), dice);
  EXPECT_EQ(again.board().CharacterTileStand, tile);
}

}  // namespace
}  // namespace boardtest

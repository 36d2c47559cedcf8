// Rent and pawns in the whole game: an auto-roll run collects rent targets
// with the roll gate released after each and the cash of each collection
// matching its rent; a pawn the reward panel grants appears on the shelf and,
// chosen there, stands on the board after a restart.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/board/CharacterPawn/PawnController.h"
#include "game/board/CharacterPawn/PawnShelfItem.h"
#include "game/board/CharacterPawn/PawnShelfView.h"
#include "game/board/TileAction/ColorTileScript.h"
#include "game/board/TileAction/RentManager.h"
#include "game/board/UI/BoardView.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/rewards/RewardEntity/PawnReward.h"
#include "game/rewards/RewardPanel/RewardHeaderConfig.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {
namespace {

using game::config::PawnType;

// Each accessor looks its object up again on every call and keeps no pointer, so the same calls
// work in the world started after the restart. They dereference the result of a dynamic_cast, so
// the game must be started and hold these concrete types.
class RentPawnGameTest : public GameWorld {
 protected:
  game::RentManager& rent() { return *dynamic_cast<game::RentManager*>(hub()->rentManager); }
  game::PawnController& pawns() {
    return *dynamic_cast<game::PawnController*>(hub()->pawnController);
  }
  game::RewardManager& rewards() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
};

TEST_F(RentPawnGameTest, AnAutoRollRunCollectsRentWithTheGateReleasedAndTheCashMatching) {
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("AutoRollActive", 1);
    p.SetInt("TotalDice", 2000);
    p.SetInt("BoardRentCount", 12);
    // Raids wait for the player's taps; this run is about the rent.
    p.SetInt("RailroadTileActive", 0);
  });
  RunFor(5);
  ASSERT_EQ(rent().GetBoardRentInfo().size(), 12u);
  // The gate is sampled inside the event itself, so a hold that is dropped only later leaves this
  // count behind the number collected.
  int collected = 0, releasedEachTime = 0;
  rent().OnRentRewardReceived.AddListener([&](int) {
    ++collected;
    if (hub()->rollBlockerCount == 0) ++releasedEachTime;
  });
  hub()->SetAutoRoll(true);
  bool wasUp = false;
  // Both values are taken when the panel comes up and are compared when it goes down.
  uint64_t before = 0, expected = 0;
  int mismatches = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        const bool up = rent().IsCollecting();
        // By the time the panel is up the landing tile's own cash is already paid, so the
        // difference measured from here is the rent alone.
        if (up && !wasUp) {
          before = data().GetTotalMoney();
          const int level = rent().boardTile ? rent().boardTile->GetLevel() : 0;
          // Widened before multiplying: 2000000000 at multiplier 20 gives 40000000000, which 32
          // bits can't hold. In a plain case, 2400 at multiplier 5 expects 12000.
          expected = uint64_t(rent().BaseRent(level)) *
                     uint64_t(hub()->currencyManager->MultiplierForRewards());
        }
        // The subtraction is unsigned, so money that fell while the panel was up wraps to a huge
        // number and also counts as a mismatch.
        if (!up && wasUp && data().GetTotalMoney() - before != expected) ++mismatches;
        wasUp = up;
        // Waiting for the panel to be down as well lets the fourth payment be compared before the
        // run ends.
        return collected >= 4 && !up;
      },
      900))
      << "only " << collected << " rents were collected";
  EXPECT_EQ(mismatches, 0) << "a collection paid other than its rent";
  EXPECT_EQ(releasedEachTime, collected) << "a collection left the roll held";
  // A collected target moves to another tile instead of disappearing, so the count holds.
  EXPECT_EQ(rent().GetBoardRentInfo().size(), 12u);
  hub()->SetAutoRoll(false);
}

TEST_F(RentPawnGameTest,
       APawnFromTheRewardPanelIsOnTheShelfAndChosenStandsOnTheBoardAfterARestart) {
  StartGame();
  RunFor(5);
  // The intro's choice, then a reward.
  pawns().GetNewPawn(PawnType::Car);
  // With Car active beforehand, a reveal that equipped Duck despite the skip would show in the
  // check below.
  pawns().ChangeActivePawn(PawnType::Car);
  rewards().GetMultipleRewards({std::make_shared<game::RewardManagerPawnLocked>(
                                   std::make_shared<game::PawnReward>(PawnType::Duck))},
                               "Test", std::make_shared<game::DefaultRewardHeaderConfig>(), nullptr,
                               game::RewardStyle::None, true, false, game::SceneType::Board);
  // Collected, then the pawn's reveal is skipped with its button.
  bool skipped = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        game::RewardManager& p = rewards();
        // Nothing is pressed while the panel is still opening or a claim is running.
        if (p.IsShown() && !p.showCoroutine.IsRunning() && !p.claimCoroutine.IsRunning()) {
          if (p.style == game::RewardStyle::Pawn) {
            // The flag limits the run to one tap, though the condition is polled repeatedly.
            if (!skipped && p.skipPawnButton->interactable()) {
              skipped = true;
              Script("0.1 tap skipPawnButton\n");
            }
          } else if (p.collectBtn->interactable()) {
            p.ButtonClick();
          }
        }
        // Without the flag, a poll made while no panel is up could end the wait before the reveal
        // was reached.
        return skipped && !p.IsShowingRewards() && !p.IsShown();
      },
      60));
  EXPECT_EQ(pawns().GetActivePawnType(), PawnType::Car) << "skipped, not equipped";

  Script("0.5 tap MenuBtn\n1.0 tap SettingShelfBtn\n");
  ASSERT_TRUE(RunUntil([&] { return pawns()._view->IsShown(); }, 5));
  const auto& slots = pawns()._view->shelfItems;
  EXPECT_EQ(slots[0]->ItemType, PawnType::Car);
  // Slots follow the order in which the pawns were obtained, and the third has no pawn to picture.
  EXPECT_EQ(slots[1]->ItemType, PawnType::Duck);
  EXPECT_TRUE(slots[1]->pawnImage->gameObject().activeSelf());
  EXPECT_FALSE(slots[2]->pawnImage->gameObject().activeSelf());
  // The name counts from zero, so this is the second slot, Duck.
  Script("0.5 tap PawnShelfItem1\n");
  // The shelf closing is not enough: the figure is read only once the change has finished too.
  ASSERT_TRUE(RunUntil([&] { return !pawns()._view->IsShown() && !pawns().IsChangingPawn(); }, 10));
  EXPECT_EQ(pawns().shownPawnType, PawnType::Duck);

  // The script and process are dropped before their engine is replaced. StartGame then gets no
  // preferences, so Duck has to come from what was saved.
  script_.reset();
  process_.reset();
  RestartEngine();
  StartGame();
  RunFor(2);
  EXPECT_EQ(pawns().GetActivePawnType(), PawnType::Duck);
  EXPECT_EQ(pawns().shownPawnType, PawnType::Duck) << "the board shows another figure";
  // Looked up in the new engine, since the shelf slots read above belong to the old one.
  auto* view = engine().FindObjectOfType<game::BoardView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(game::SpriteKeyOf(view->pawnCore), pawns().GetPawnTheme(PawnType::Duck)->pawnSprite);
  EXPECT_EQ(data().PawnJson->UnlockedPawnIndexes,
            (std::vector<int>{int(PawnType::Car), int(PawnType::Duck)}));
}

}  // namespace
}  // namespace gametest

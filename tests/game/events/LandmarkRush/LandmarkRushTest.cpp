// Landmark rush in the whole game: buildings finished while it runs are
// paid once back on the board (30 dice and a tenth of the first cash pack
// each), also after the event has ended; nothing counts while it does not
// run; a new start keeps what is pending; a second check before the claim
// pays nothing more.

#include "game/events/LandmarkRush/LandmarkRushController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/config/ShopDataSO.h"
#include "game/events/LandmarkRush/LandmarkRushView.h"
#include "game/rewards/RewardEntity/CashReward.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"
#include "tests/support/VevivedivRecorder.h"

namespace gametest {
namespace {

// Runs the event through the hub as the game does; Collect then plays the player's part on the
// reward panel.
class LandmarkRushTest : public GameWorld {
 protected:
  game::LandmarkRushController& rush() {
    return *dynamic_cast<game::LandmarkRushController*>(hub()->LandmarkRushController);
  }
  game::RewardManager& rewards() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  // The first pack of the first city is the base for the cash share; the tests compute their
  // expected sums from it.
  uint64_t FirstPack() { return data().shopDataSO->cityShopDatas[0].shopMoneyItems[0].count; }
  bool Collect() {
    // Each check takes at most the steps possible at that moment: open the queue when no reward
    // shows, or tap collect once no animation plays. It succeeds when nothing is shown and no set
    // is pending, and gives up after 60 seconds.
    return RunUntil(
        [&] {
          if (!testsupport::PanelShown(rewards()) && hub()->panelManager)
            hub()->panelManager->ActivateReservedPanels();
          if (testsupport::PanelShown(rewards()) && !testsupport::ShowPlaying(rewards()) &&
              !testsupport::ClaimPlaying(rewards()) && testsupport::CollectInteractable(rewards()))
            testsupport::TapCollect(rewards());
          return !testsupport::RewardsShowing(rewards()) && !testsupport::PanelShown(rewards()) &&
                 testsupport::PendingSets(rewards()) == 0;
        },
        60);
  }
};

TEST_F(LandmarkRushTest, ThreeBuildingsPayNinetyDiceAndThreeTenthsOnceWhateverCallsCome) {
  testsupport::VevivedivRecorder events;
  StartGame();
  RunFor(1.0);
  rush().IncreaseLandmarkRushTime(15);
  for (int i = 0; i < 3; ++i) rush().CompletedBuilding();
  EXPECT_EQ(data().GetLandmarkRushRewardCount(), 3);
  // Both balances are read after the buildings are counted but before the first check, so the
  // differences below are the reward alone.
  const int dice = data().GetTotalDice();
  const uint64_t money = data().GetTotalMoney();

  // The build flow's return, the city map and a scene start may all check.
  rush().CheckForReward();
  // The first check has already set the count to 0, so this one finds nothing to pay and the
  // pending sets stay at one.
  rush().CheckForReward();
  EXPECT_EQ(testsupport::PendingSets(rewards()), 1);
  EXPECT_EQ(data().GetLandmarkRushRewardCount(), 0) << "cleared as the reward is handed over";
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(rewards()); }, 20));
  EXPECT_EQ(testsupport::HeaderText(rewards())->text(), "جایزه ارتقا 3 ساختمان");
  ASSERT_TRUE(Collect());
  // Three buildings at a tenth each make 0.3 of the pack, worked out in one step, as the dice are
  // 3 x 30 = 90.
  const uint64_t cash = game::CashReward::PercentageOf(FirstPack(), 0.3f);
  EXPECT_EQ(data().GetTotalDice(), dice + 90);
  EXPECT_EQ(data().GetTotalMoney(), money + cash);
  // The update event reports the three buildings together, with the sums that were really paid.
  const auto update = events.Body("LiveOps/LandmarkRush/Update")["Body"];
  EXPECT_EQ(update["DiceEarned"], 90);
  EXPECT_EQ(update["CashEarned"], cash);
  EXPECT_EQ(update["LandmarksFinished"], 3);
}

TEST_F(LandmarkRushTest, ARewardEarnedBeforeTheEndIsPaidAfterIt) {
  StartGame();
  RunFor(1.0);
  // A start of 1 lasts a minute, so the wait of 70 seconds below is enough to see the end.
  rush().IncreaseLandmarkRushTime(1);
  rush().CompletedBuilding();
  ASSERT_TRUE(RunUntil([&] { return !rush().isRunning; }, 70));
  rush().CompletedBuilding();  // the event is over: not counted
  // One building was finished on each side of the end and only the first counts. The check below
  // pays for it with isRunning already false, which gives 30 dice.
  EXPECT_EQ(data().GetLandmarkRushRewardCount(), 1);
  const int dice = data().GetTotalDice();
  rush().CheckForReward();
  ASSERT_TRUE(Collect());
  EXPECT_EQ(data().GetTotalDice(), dice + 30);
}

TEST_F(LandmarkRushTest, ANewStartKeepsPendingBuildingsAndResetsTheRunsTotals) {
  // The saved state stands for a run with two buildings unpaid, on top of earlier totals of five
  // buildings and 700 cash.
  StartGame([](platform::PlayerPrefs& prefs) {
    prefs.SetInt("LandmarkRushRewardCount", 2);
    prefs.SetInt("LandmarkRushTotalRewardCount", 5);
    // An older build's 32-bit total.
    prefs.SetInt("LandmarkRushTotalCashRewardAmount", 700);
  });
  EXPECT_EQ(testsupport::PendingSets(rewards()), 1) << "the scene start pays what is pending";
  ASSERT_TRUE(Collect());
  // The two pending buildings add two tenths of the pack to the saved 700, which shows that the
  // older total was read and not dropped.
  EXPECT_EQ(data().GetLandmarkRushTotalCashRewardAmount(),
            700 + game::CashReward::PercentageOf(FirstPack(), 0.2f));

  // One building is left pending just before the new start. The start must keep this 1, which is
  // still owed to the player, and set the totals of the previous run to 0.
  data().SetLandmarkRushRewardCount(1);
  rush().IncreaseLandmarkRushTime(15);
  EXPECT_EQ(data().GetLandmarkRushRewardCount(), 1);
  EXPECT_EQ(data().GetLandmarkRushTotalRewardCount(), 0);
  EXPECT_EQ(data().GetLandmarkRushTotalCashRewardAmount(), 0u);
}

TEST_F(LandmarkRushTest, ThePanelShowsWhatOneBuildingPays) {
  StartGame();
  RunFor(1.0);
  rush().IncreaseLandmarkRushTime(15);
  // The icon is tapped only once the board is free for the next roll, so the tap does not fall
  // into the start of the scene.
  ASSERT_TRUE(RunUntil([&] { return hub()->canRollAgain; }, 10));
  Script("0.1 tap LandmarkRushIcon\n");
  ASSERT_TRUE(RunUntil([&] { return rush()._view->IsShown(); }, 5));
  // No building has been finished here, so the 30 is the rate for one building and not a pending
  // sum. The cash depends on the configured pack, so its text is only checked for being there.
  EXPECT_EQ(rush()._view->diceRewardCountText->text(), "30");
  EXPECT_FALSE(rush()._view->moneyRewardCountText->text().empty());
}

}  // namespace
}  // namespace gametest

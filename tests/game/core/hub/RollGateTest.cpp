// The roll gate under interleavings of rolls, landings, holds, releases and
// auto-roll, in virtual time. A roll is counted by the dice it spends; the
// board is absent, so a test ends each roll's flow itself, as a landing does.

#include "game/core/Features/AnalyticsFeatures.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

class RollGateTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub();
    dm->SetTotalDice(40);  // multiplier 1: one die per roll
  }
};

TEST_F(RollGateTest, ARollSpendsTheMultiplierAndClosesTheGateUntilTheLanding) {
  hub->RollDice();
  EXPECT_EQ(Rolls(), 1);
  EXPECT_EQ(dm->GetTotalDice(), 39);
  EXPECT_FALSE(hub->canRollAgain);
  // The roll's sink: the multiplier's dice, with the multiplier as the item id.
  ASSERT_EQ(analytics.resources.size(), 1u);
  const ResourceEvent& sink = analytics.resources[0];
  EXPECT_EQ(sink.flow, game::IOutsideAnalytics::ResourceFlow::Sink);
  EXPECT_EQ(sink.currency, "Dice");
  EXPECT_EQ(sink.amount, 1);
  EXPECT_EQ(sink.itemType, "Rolling Dice");
  EXPECT_EQ(sink.itemId, "1");

  hub->RollDice();  // a second press while the first roll runs
  EXPECT_EQ(Rolls(), 1);
  EXPECT_EQ(dm->GetTotalDice(), 39);

  Land();
  EXPECT_TRUE(hub->canRollAgain);
  hub->RollDice();
  EXPECT_EQ(Rolls(), 2);
}

TEST_F(RollGateTest, TwoHoldsAndOneReleaseKeepTheGateClosed) {
  hub->ForceStopRollDice();
  hub->ForceStopRollDice();
  hub->ContinueRollDice(false);
  EXPECT_FALSE(hub->canRollAgain);
  EXPECT_EQ(hub->rollBlockerCount, 1);
  Land();  // a re-open while a hold is outstanding leaves the gate closed
  EXPECT_FALSE(hub->canRollAgain);

  hub->ContinueRollDice(false);
  EXPECT_TRUE(hub->canRollAgain);
  EXPECT_EQ(hub->rollBlockerCount, 0);
}

TEST_F(RollGateTest, WithAutoRollTheLastReleaseRollsHalfASecondLater) {
  hub->autoRoll = true;
  hub->ForceStopRollDice();
  hub->ForceStopRollDice();
  hub->ContinueRollDice(true);
  RunFor(2.0);
  EXPECT_EQ(Rolls(), 0);

  hub->ContinueRollDice(true);
  RunFor(0.45);
  EXPECT_EQ(Rolls(), 0);
  RunFor(0.1);
  EXPECT_EQ(Rolls(), 1);
}

TEST_F(RollGateTest, AReleaseWithoutAHoldIsIgnored) {
  hub->RollDice();  // the gate is closed by the roll in flight
  hub->ContinueRollDice(true);
  EXPECT_FALSE(hub->canRollAgain);
  EXPECT_EQ(hub->rollBlockerCount, 0);
  EXPECT_TRUE(LogContains("ContinueRollDice without an outstanding hold"));

  // The count never went below 0: one hold is matched by one release.
  Land();
  hub->ForceStopRollDice();
  hub->ContinueRollDice(true);
  hub->ContinueRollDice(true);
  hub->ForceStopRollDice();
  EXPECT_EQ(hub->rollBlockerCount, 1);
  EXPECT_FALSE(hub->canRollAgain);
  hub->ContinueRollDice(true);
  EXPECT_TRUE(hub->canRollAgain);
}

TEST_F(RollGateTest, AHoldTakenAfterTheReOpenCancelsThePendingAutoRoll) {
  hub->autoRoll = true;
  hub->RollDice();
  Land();                    // the landing handler re-opens: an auto-roll is pending
  hub->ForceStopRollDice();  // a listener of the same landing holds the board
  RunFor(2.0);
  EXPECT_EQ(Rolls(), 1);
  hub->ContinueRollDice(true);
  RunFor(0.55);
  EXPECT_EQ(Rolls(), 2);
}

TEST_F(RollGateTest, TheGateReOpenedTwiceDuringAutoRollRollsOnce) {
  hub->autoRoll = true;
  hub->RollDice();
  Land();
  RunFor(0.3);
  Land();  // a second re-open replaces the pending roll
  RunFor(0.25);
  EXPECT_EQ(Rolls(), 1) << "the first pending roll must not fire";
  RunFor(0.3);
  EXPECT_EQ(Rolls(), 2);
  RunFor(2.0);
  EXPECT_EQ(Rolls(), 2);
  EXPECT_TRUE(hub->autoRoll);
  EXPECT_EQ(log.Count("RollManager::StopAutoRoll"), 0);
}

TEST_F(RollGateTest, AManualPressWhileAnAutoRollIsPendingDoesNotRollTwice) {
  hub->autoRoll = true;
  hub->RollDice();
  Land();
  RunFor(0.2);
  hub->RollDice();  // the player presses while the board waits
  EXPECT_EQ(Rolls(), 1);
  EXPECT_EQ(log.Count("RollManager::StopAutoRoll"), 1);
  EXPECT_EQ(log.Count("UiManager::CloseStopActionsPanel"), 1);
  EXPECT_FALSE(hub->autoRoll);
  RunFor(1.0);
  EXPECT_EQ(Rolls(), 2);  // the pending roll, once
  EXPECT_EQ(dm->GetTotalDice(), 38);
}

TEST_F(RollGateTest, ReOpenDelaysInAutoAndManualMode) {
  hub->autoRoll = true;
  hub->RollDice();
  hub->setCanRollAgain(true, 2.0f, true);
  RunFor(1.9);
  EXPECT_EQ(Rolls(), 1);
  RunFor(0.2);
  EXPECT_EQ(Rolls(), 2);

  hub->autoRoll = false;
  dm->SetTotalDice(0);
  log.Clear();
  Land();  // manual: opens at once, checks the dice 0.1 s later
  EXPECT_TRUE(hub->canRollAgain);
  EXPECT_EQ(log.Count("RollManager::EnableButton"), 1);
  RunFor(0.05);
  EXPECT_EQ(dm->GetSeeFinishTotalDiceTutorial(), 0);
  RunFor(0.1);
  EXPECT_EQ(dm->GetSeeFinishTotalDiceTutorial(), 1);
}

TEST_F(RollGateTest, SwitchingAutoRollOnRollsAtOnceWhenTheGateIsOpen) {
  hub->SetAutoRoll(true);
  EXPECT_EQ(Rolls(), 1);
  hub->SetAutoRoll(false);
  hub->SetAutoRoll(true);  // the gate is closed by the roll: nothing more
  EXPECT_EQ(Rolls(), 1);
  const auto reports = sdk->Named("Gameplay/Autoroll");
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].body, (game::VevivedivMap{{"Status", true}}));
  EXPECT_EQ(reports[1].body, (game::VevivedivMap{{"Status", false}}));
  EXPECT_EQ(reports[0].dto.EventType, int(game::EVevivedivEventTypes::GAMEPLAY));
}

// ---- out of dice -------------------------------------------------------------------------

class OutOfDiceTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true);
    // Multiplier 5 with 4 dice left (set after the start-up repair).
    dm->SetTotalDice(4);
    dm->SetGameMultiplier(5);
    log.Clear();
  }

  const std::vector<std::string> kOffers = {
      "FinishedCurrencySpecialOfferManager::ActivateTimelessFinishedDicePackage(5)",
      "MixedOfferController::MixedOfferCheckForActivation(0)",
      "OnlineOfferController::PopUpActiveOffer",
      "PiggyBankController::FinishedDice",
      "ShieldToDiceController::FinishedDice",
      "FriendsController::InviteFriendsPanelFromAnotherPlace",
  };
  std::vector<std::string> OffersCalled() const {
    std::vector<std::string> out;
    for (const auto& call : log.calls)
      if (std::find(kOffers.begin(), kOffers.end(), call) != kOffers.end()) out.push_back(call);
    return out;
  }
};

TEST_F(OutOfDiceTest, TheFirstTimeShowsNoOfferAndStartsTheTutorialInTheFirstCity) {
  hub->RollDice();
  EXPECT_EQ(Rolls(), 0);
  EXPECT_TRUE(hub->canRollAgain);
  EXPECT_EQ(dm->GetTotalDice(), 4);
  EXPECT_TRUE(OffersCalled().empty());
  EXPECT_EQ(log.Count("TutorialManager::StartTutorial(9,-1)"), 1);
  EXPECT_EQ(log.Count("VevivedivScript::SendPlayerSnapshot(DiceFinished)"), 1);
  EXPECT_EQ(log.Count("RollManager::EnableButton"), 1);
  // The multiplier drops to the last step 4 dice reach; the next roll costs 1.
  EXPECT_EQ(dm->GetGameMultiplier(), 1);
  hub->RollDice();
  EXPECT_EQ(Rolls(), 1);
  EXPECT_EQ(dm->GetTotalDice(), 3);
}

TEST_F(OutOfDiceTest, OutsideTheFirstCityTheFirstTimeStartsNoTutorial) {
  dm->SetCityLevel(1);
  hub->RollDice();
  EXPECT_EQ(dm->GetSeeFinishTotalDiceTutorial(), 1);
  EXPECT_TRUE(log.StartingWith("TutorialManager::StartTutorial").empty());
  EXPECT_TRUE(OffersCalled().empty());
}

TEST_F(OutOfDiceTest, LaterTimesTryTheOffersInTheirOrder) {
  hub->RollDice();  // the first time
  log.Clear();
  dm->SetGameMultiplier(5);
  hub->RollDice();
  EXPECT_EQ(OffersCalled(), kOffers);
  EXPECT_TRUE(log.StartingWith("TutorialManager::StartTutorial").empty());
  EXPECT_EQ(dm->GetGameMultiplier(), 1);
}

TEST_F(OutOfDiceTest, RunningOutDuringAutoRollStopsItAndClosesTheOverlay) {
  hub->autoRoll = true;
  hub->RollDice();
  EXPECT_EQ(Rolls(), 0);
  EXPECT_FALSE(hub->autoRoll);
  EXPECT_EQ(log.Count("RollManager::StopAutoRoll"), 1);
  EXPECT_EQ(log.Count("UiManager::CloseStopActionsPanel"), 1);
}

TEST_F(OutOfDiceTest, TheFinishedDiceCheckWaitsForTheHolds) {
  dm->SetGameMultiplier(1);
  dm->SetTotalDice(0);
  hub->ForceStopRollDice();
  hub->ForceStopRollDice();
  hub->ContinueRollDice(true);
  RunFor(0.5);
  EXPECT_EQ(dm->GetSeeFinishTotalDiceTutorial(), 0);
  hub->ContinueRollDice(true);
  RunFor(0.2);
  EXPECT_EQ(dm->GetSeeFinishTotalDiceTutorial(), 1);
}

}  // namespace
}  // namespace hubtest

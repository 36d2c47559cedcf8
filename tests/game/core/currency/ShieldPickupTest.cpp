// The shield pick-up: its shields are stored at once, the overflow above the
// capacity becomes dice, and the board held by the shield tile is released
// half a second after the large shield has arrived.

#include "game/board/Board/BoardTile.h"
#include "game/core/Features/AnalyticsFeatures.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

using Flow = game::IOutsideAnalytics::ResourceFlow;

// Plays shield pick-ups through the wallet and checks two moments: what is stored when AddShield
// returns, and what has been shown once RunFor has moved time on. PickUp stops the dice roll
// first, and the pick-up must later allow it again through canRollAgain. Stored counts are read
// from dm, calls to the view from log and resource events from analytics. A test sets its shield
// count before PickUp, because the free room decides the split between shields and dice.
class ShieldPickupTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub(true, false);
    tile = engine().CreateGameObject("Tile19")->AddComponent<game::BoardTile>();
    // The outer spaces are there to be trimmed: the analytics item id is expected to begin with
    // "Shield Tile".
    tile->tileName = " Shield Tile ";
    dm->SetMaxShield(3);
    dm->SetGameMultiplier(3);
    dm->SetTotalDice(100);
    // Cleared last, so that calls logged during the set-up do not enter the counts of a test.
    log.Clear();
  }

  // What a shield tile does on landing.
  void PickUp(int count) {
    // Without this, a true canRollAgain later on could simply be the starting state and would not
    // prove a release.
    hub->ForceStopRollDice();
    wallet->AddShield(count, *tile);
  }

  std::vector<ResourceEvent> Sources(const std::string& currency) const {
    std::vector<ResourceEvent> out;
    for (const auto& e : analytics.resources)
      if (e.flow == Flow::Source && e.currency == currency) out.push_back(e);
    return out;
  }

  game::BoardTile* tile = nullptr;
};

TEST_F(ShieldPickupTest, OverTheCapTheRestBecomesDice) {
  // The room is 3 - 1 = 2, so two of the three shields are stored and one becomes a die: 100 + 1 =
  // 101.
  dm->SetCurrentShield(1);
  PickUp(3);

  // Stored at the pick-up, before any animation has run.
  EXPECT_EQ(dm->GetCurrentShield(), 3);
  EXPECT_EQ(dm->GetTotalDice(), 101);
  EXPECT_EQ(log.Count("ShieldToDiceController::GainToken(1)"), 1);
  EXPECT_EQ(log.Count("BotManager::SetShieldNotifications"), 1);
  const auto shields = Sources("Shield");
  ASSERT_EQ(shields.size(), 1u);
  // The resource event counts what was stored, not the three picked up; the gameplay event below
  // reports both.
  EXPECT_EQ(shields[0].amount, 2);
  EXPECT_EQ(shields[0].itemType, "Shield");
  EXPECT_EQ(shields[0].itemId, "Shield Tile_3");
  const auto dice = Sources("Dice");
  ASSERT_EQ(dice.size(), 1u);
  EXPECT_EQ(dice[0].amount, 1);
  EXPECT_EQ(sdk->Body("Gameplay/Pickup/Shield"), (game::VevivedivMap{{"Token", "Shield"},
                                                                     {"PickupCount", 3},
                                                                     {"Base", 1},
                                                                     {"Multiplier", 3},
                                                                     {"PreviousCount", 1},
                                                                     {"NewCount", 3},
                                                                     {"DiceReward", 1}}));
  EXPECT_FALSE(hub->canRollAgain);

  RunFor(1.0);
  EXPECT_TRUE(hub->canRollAgain);
  EXPECT_EQ(hub->rollBlockerCount, 0);
  EXPECT_EQ(log.Count("View::UpdateShieldText(3)"), 1);
  // Icons follow the pick-up count, so the shield that became a die flies too.
  EXPECT_EQ(log.Count("View::StartAnimateItem"), 3);
  EXPECT_EQ(log.Count("View::ShowActiveShields(3)"), 1);
  EXPECT_EQ(log.Count("BottomGameplayMenu::playAddDiceAnimation(1)"), 1);
  EXPECT_EQ(std::count(sound.played.begin(), sound.played.end(), game::SoundType::Board_Shield), 1);
}

TEST_F(ShieldPickupTest, AFullRowTurnsThePickUpWhollyIntoDice) {
  // There is no room, so all three become dice. No shield event is sent at all, rather than one
  // with amount 0.
  dm->SetCurrentShield(3);
  PickUp(3);
  EXPECT_EQ(dm->GetCurrentShield(), 3);
  EXPECT_EQ(dm->GetTotalDice(), 103);
  EXPECT_EQ(log.Count("ShieldToDiceController::GainToken(3)"), 1);
  EXPECT_TRUE(Sources("Shield").empty());
  ASSERT_EQ(Sources("Dice").size(), 1u);
  EXPECT_EQ(Sources("Dice")[0].amount, 3);
  RunFor(1.0);
  EXPECT_EQ(log.Count("BottomGameplayMenu::playAddDiceAnimation(3)"), 1);
}

TEST_F(ShieldPickupTest, BelowTheCapNoDiceAreGiven) {
  dm->SetCurrentShield(0);
  PickUp(2);
  EXPECT_EQ(dm->GetCurrentShield(), 2);
  EXPECT_EQ(dm->GetTotalDice(), 100);
  EXPECT_TRUE(log.StartingWith("ShieldToDiceController::GainToken").empty());
  ASSERT_EQ(Sources("Shield").size(), 1u);
  EXPECT_EQ(Sources("Shield")[0].amount, 2);
  EXPECT_TRUE(Sources("Dice").empty());
}

TEST_F(ShieldPickupTest, TheBoardIsReleasedHalfASecondAfterTheLargeShieldArrives) {
  // The view now keeps the arrival callback in pendingLargeShield, which lets the test choose the
  // moment of arrival.
  view.holdLargeShield = true;
  dm->SetCurrentShield(1);
  PickUp(1);
  EXPECT_EQ(dm->GetCurrentShield(), 2) << "stored before the gate re-opens";
  // Three seconds is well beyond the one second that releases the board in the other tests, so
  // only the missing arrival can hold it.
  RunFor(3.0);
  EXPECT_FALSE(hub->canRollAgain) << "the large shield is still flying";

  ASSERT_TRUE(view.pendingLargeShield);
  view.pendingLargeShield();
  // The two runs end at 0.45 and 0.55 seconds after the arrival, on either side of the half
  // second, with a margin for the step size.
  RunFor(0.45);
  EXPECT_FALSE(hub->canRollAgain);
  RunFor(0.1);
  EXPECT_TRUE(hub->canRollAgain);
}

TEST_F(ShieldPickupTest, ALargePickUpFliesAtMostTwentyIcons) {
  // A capacity of 30 lets all 25 fit, so the limit of 20 shows in the icons alone and not in the
  // stored count.
  dm->SetMaxShield(30);
  dm->SetCurrentShield(0);
  PickUp(25);
  EXPECT_EQ(dm->GetCurrentShield(), 25);
  RunFor(2.0);
  EXPECT_EQ(log.Count("View::StartAnimateItem"), 20);
  EXPECT_EQ(log.Count("View::CloseLargeShield"), 1);
}

TEST_F(ShieldPickupTest, AnEmptyPickUpStoresNothingButReleasesTheBoard) {
  dm->SetCurrentShield(1);
  // A count of 0 must still run to the release, since PickUp has already stopped the roll and the
  // board would stay locked.
  PickUp(0);
  RunFor(1.0);
  EXPECT_EQ(dm->GetCurrentShield(), 1);
  EXPECT_TRUE(analytics.resources.empty());
  EXPECT_TRUE(hub->canRollAgain);
  EXPECT_EQ(log.Count("View::StartAnimateItem"), 0);
  EXPECT_EQ(sound.played.back(), game::SoundType::Board_Shield);
}

}  // namespace
}  // namespace hubtest

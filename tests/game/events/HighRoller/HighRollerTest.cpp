// High roller in the whole game: a start swaps the multiplier ladder and
// shows the badge, the end brings the multiplier back to a valid step of the
// normal ladder, and a scene start during a running event validates the
// multiplier against the high-roller ladder.
//
// With 45 dice the normal ladder allows up to 3 (10 needs 100 dice) and the
// high-roller ladder up to 10 (10 needs 40).

#include "game/events/HighRoller/HighRollerController.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/events/HighRoller/HighRollerView.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

class HighRollerTest : public GameWorld {
 protected:
  game::HighRollerController& roller() {
    return *dynamic_cast<game::HighRollerController*>(hub()->highRollerController);
  }
  game::HighRollerView& view() { return *roller()._viewPanel; }
  bool BadgeShown() { return view().HighRollerInBottomPanel->activeSelf(); }
  bool IconShown() { return view().icon->gameObject().activeSelf(); }
};

TEST_F(HighRollerTest, AStartSwapsTheLadderAndTheEndFallsBackToTheNormalOne) {
  StartGame();
  RunFor(1.0);
  data().SetTotalDice(60);
  data().SetGameMultiplier(5);  // the top of the normal ladder with 60 dice
  ASSERT_FALSE(BadgeShown());
  ASSERT_EQ(data().GetMultiplierDataSO(), data().gameMultiplierDataSO);

  roller().IncreaseHighRollerTime(1);
  EXPECT_TRUE(roller().isRunning);
  EXPECT_EQ(data().GetMultiplierDataSO(), data().highRollerMultiplierDataSO);
  EXPECT_EQ(data().GetGameMultiplier(), 5) << "the start leaves the multiplier";
  EXPECT_TRUE(BadgeShown());
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(view().BadgeState(), "Idle") << "5 is not the top of the high-roller ladder";

  data().SetTotalDice(45);
  data().SetGameMultiplier(10);  // a step only the high-roller ladder allows with 45 dice
  ASSERT_TRUE(RunUntil([&] { return !roller().isRunning; }, 70));
  EXPECT_EQ(data().GetGameMultiplier(), 3) << "back to the normal ladder's best step";
  EXPECT_EQ(data().GetMultiplierDataSO(), data().gameMultiplierDataSO);
  EXPECT_FALSE(BadgeShown());
  EXPECT_FALSE(IconShown());
}

TEST_F(HighRollerTest, AStartAtTheTopShowsIdleMax) {
  StartGame();
  RunFor(1.0);
  data().SetTotalDice(45);
  data().SetGameMultiplier(10);  // top of the high-roller ladder with 45 dice
  roller().IncreaseHighRollerTime(15);
  EXPECT_EQ(view().BadgeState(), "Idle Max");
  EXPECT_EQ(data().GetGameMultiplier(), 10);
}

TEST_F(HighRollerTest, ASceneStartDuringTheEventKeepsAHighRollerStep) {
  StartGame([](platform::PlayerPrefs& prefs) {
    prefs.SetString("HighRollerTimer", "2026-01-01 12:30:00");
    prefs.SetString("HighRollerLastSeen", "2026-01-01 11:00:00");
    prefs.SetInt("TotalDice", 45);
    prefs.SetInt("GameMultiplier", 10);
  });
  RunFor(1.0);
  EXPECT_TRUE(roller().isRunning);
  EXPECT_EQ(data().GetGameMultiplier(), 10);
  EXPECT_TRUE(BadgeShown());
  EXPECT_EQ(view().BadgeState(), "Idle Max");
}

TEST_F(HighRollerTest, ASceneStartAfterTheEventFallsBackAndShowsNoBadge) {
  StartGame([](platform::PlayerPrefs& prefs) {
    prefs.SetString("HighRollerTimer", "2026-01-01 11:30:00");
    prefs.SetString("HighRollerLastSeen", "2026-01-01 11:00:00");
    prefs.SetInt("TotalDice", 45);
    prefs.SetInt("GameMultiplier", 10);
  });
  RunFor(1.0);
  EXPECT_FALSE(roller().isRunning);
  EXPECT_EQ(data().GetGameMultiplier(), 3);
  EXPECT_FALSE(BadgeShown());
}

}  // namespace
}  // namespace gametest

// The roll button: a press is one roll, a long press with auto-roll unlocked
// switches to auto-roll with its stop overlay, and the button ignores presses
// while it waits to be re-enabled or is switched off.

#include "game/board/UI/RollButton.h"
#include "game/board/UI/RollManager.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

WorldOptions Dice(int dice, bool autoRollUnlocked, int multiplier = 1) {
  WorldOptions o;
  o.tweakConfig = [](game::config::ConfigAssets& a) {
    a.gameMultiplierDataSO.multiplierState = {{0, 1}, {0, 2}};
  };
  o.savedState = [=](platform::PlayerPrefs& p) {
    p.SetInt("TotalDice", dice);
    p.SetInt("DiceMaxCapacity", 1000);
    p.SetInt("GameMultiplier", multiplier);
    p.SetInt("AutoRollActive", autoRollUnlocked ? 1 : 0);
  };
  return o;
}

// Presses the button, holds it `seconds` and lets go; returns the dice spent
// in the next 10 s.
int Press(BoardWorld& w, double seconds) {
  auto& button = *w.parts().rollButton;
  const int before = w.data().GetTotalDice();
  button.OnPointerDown();
  w.engine().RunFor(seconds);
  button.OnPointerUp();
  w.engine().RunFor(10 - seconds);
  return before - w.data().GetTotalDice();
}

TEST_F(BoardTest, AShortPressRollsOnceAndALongPressStartsAutoRoll) {
  struct Case {
    const char* what;
    bool unlocked;
    double hold;
    bool autoRoll;
  };
  for (const Case& c :
       {Case{"not unlocked, long press", false, 2.0, false},
        Case{"released at 0.6 s", true, 0.6, false}, Case{"released at 0.8 s", true, 0.8, true}}) {
    SCOPED_TRACE(c.what);
    auto& w = Start(Dice(200, c.unlocked));
    EXPECT_EQ(w.parts().rollManager->autoRollTextGo, c.unlocked);
    const int spent = Press(w, c.hold);
    EXPECT_EQ(w.hub().autoRoll, c.autoRoll);
    if (c.autoRoll) {
      EXPECT_GT(spent, 1);
      EXPECT_TRUE(w.parts().rollManager->stopOverlayVisible);
      EXPECT_TRUE(w.parts().rollManager->autoRollGO);
    } else {
      EXPECT_EQ(spent, 1);
      EXPECT_FALSE(w.parts().rollManager->stopOverlayVisible);
    }
  }
}

TEST_F(BoardTest, TheStopOverlayEndsAutoRollAfterTheRunningRoll) {
  auto& w = Start(Dice(200, true));
  auto& manager = *w.parts().rollManager;
  Press(w, 1.0);
  ASSERT_TRUE(w.hub().autoRoll);
  // The overlay appears 1.0 s after the press (0.7 s hold, 0.3 s change).
  manager.PressStopOverlay();
  EXPECT_FALSE(w.hub().autoRoll);
  EXPECT_TRUE(manager.rollGO);
  EXPECT_FALSE(manager.autoRollGO);
  ASSERT_TRUE(w.RunUntilIdle());
  const int dice = w.data().GetTotalDice();
  w.engine().RunFor(10);
  EXPECT_EQ(w.data().GetTotalDice(), dice);
}

TEST_F(BoardTest, TheLongPressNeedsDiceForAnotherRoll) {
  // 3 dice at multiplier 2: the press rolls (1 left), no auto-roll follows.
  auto& w = Start(Dice(3, true, 2));
  EXPECT_EQ(Press(w, 2.0), 2);
  EXPECT_FALSE(w.hub().autoRoll);
  EXPECT_EQ(w.data().GetTotalDice(), 1);
}

TEST_F(BoardTest, PressesAreIgnoredUntilTheButtonIsReenabledOrWhileSwitchedOff) {
  auto& w = Start(Dice(50, false));
  auto& button = *w.parts().rollButton;
  // A double tap is one roll.
  button.OnPointerDown();
  button.OnPointerUp();
  button.OnPointerDown();
  button.OnPointerUp();
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetTotalDice(), 49);
  // Switched off (a tutorial waiting): not even the pressed look.
  w.engine().RunFor(0.5);  // the normal look is back
  button.CanRoll(false);
  const int looks = w.parts().rollManager->RollButton.plays;
  button.OnPointerDown();
  button.OnPointerUp();
  w.engine().RunFor(3);
  EXPECT_EQ(w.data().GetTotalDice(), 49);
  EXPECT_EQ(w.parts().rollManager->RollButton.plays, looks);
}

TEST_F(BoardTest, AGateReopenedWhileTheHudIsHiddenShowsTheNormalLookWhenItComesBack) {
  // A raid hides the HUD while the roll waits; the gate re-opens under it.
  auto& w = Start(Dice(50, false));
  auto& manager = *w.parts().rollManager;
  manager.OnRollButtonClicked();
  EXPECT_EQ(manager.RollButton.state, "Pressed");
  manager.gameObject().SetActive(false);
  ASSERT_TRUE(w.RunUntilIdle());  // the landing re-opens the gate under the hidden HUD
  w.engine().RunFor(1);
  EXPECT_EQ(manager.RollButton.state, "Pressed") << "hidden: nothing drawn, nothing changed";
  manager.gameObject().SetActive(true);
  w.engine().RunFor(0.1);
  EXPECT_EQ(manager.RollButton.state, "Normal");
  const int dice = w.data().GetTotalDice();
  manager.OnRollButtonClicked();
  ASSERT_TRUE(w.RunUntilIdle());
  EXPECT_EQ(w.data().GetTotalDice(), dice - 1);
}

TEST_F(BoardTest, AutoRollStopsWhenTheDiceRunOut) {
  auto& w = Start(Dice(6, true));
  Press(w, 1.0);
  w.engine().RunFor(60);
  EXPECT_EQ(w.data().GetTotalDice(), 0);
  EXPECT_FALSE(w.hub().autoRoll);
  EXPECT_FALSE(w.parts().rollManager->stopOverlayVisible);
  EXPECT_TRUE(w.parts().rollManager->rollGO);
}

}  // namespace
}  // namespace boardtest

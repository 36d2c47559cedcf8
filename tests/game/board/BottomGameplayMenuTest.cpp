// The bottom bar's logic on the board: the feature buttons and the roll
// gate, each button's own feedback, the dice bar at every capacity, the "+N"
// of added dice, the multiplier box's looks and the tester buttons.

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/UI/BottomGameplayMenu.h"
#include "game/board/UI/MultiPlierUI.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::BottomGameplayMenu;

std::string State(engine::anim::Animator* animator) {
  return animator->GetCurrentStateInfo().name;
}

// Empty subclasses give the tests an object whose running flag they set by hand, with no real
// event behind it.
struct RunningQuickWin : game::IQuickWinController {};
struct RunningHighRoller : game::IHighRollerController {};

// Presses each feature button twice, first with the roll gate closed and then open, so the same
// call must first do nothing and then answer. The daily button is pressed only with the gate
// closed.
TEST_F(BoardTest, TheFeatureButtonsWaitForTheRollGateButTheDailyButtonAlwaysAnswers) {
  auto& w = Start();
  BottomGameplayMenu& menu = *w.parts().bottomGameplayMenu;
  RunningQuickWin quickWin;
  quickWin.quickWinIsRunning = true;
  w.hub().quickWinController = &quickWin;
  struct Case {
    const char* what;
    void (BottomGameplayMenu::*press)();
    engine::anim::Animator* animator;
    const char* event;
  };
  // A null event stands for a feature that is not active: its button must play "move" instead of
  // "click", and no event is expected of it.
  const Case cases[] = {
      {"quick win", &BottomGameplayMenu::OpenQuickWInPanel, menu.QuickWinAnimator,
       "Home Btns:Quick Win"},
      {"album (not active)", &BottomGameplayMenu::OpenAlbum, menu.albumAnimator, nullptr},
      {"friends", &BottomGameplayMenu::OpenFriends, menu.friendsAnimator, "Home Btns:Friends"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied for each case, so the open press has to leave exactly its own event and nothing from
    // the button before.
    w.analytics().designs.clear();
    w.hub().canRollAgain = false;
    // The state is compared with itself rather than with a fixed name, because the animators need
    // not start in the same one.
    const std::string before = State(c.animator);
    (menu.*c.press)();
    EXPECT_EQ(State(c.animator), before) << "nothing while a roll is in progress";
    EXPECT_TRUE(w.analytics().designs.empty());
    w.hub().canRollAgain = true;
    (menu.*c.press)();
    if (c.event) {
      EXPECT_EQ(State(c.animator), "click");
      EXPECT_EQ(w.analytics().designs, std::vector<std::string>{c.event});
    } else {
      EXPECT_EQ(State(c.animator), "move") << "a feature not open yet shakes its button";
    }
  }

  // The daily button answers during a roll, with its own feedback (the
  // quick-win button's stays as it was).
  w.hub().canRollAgain = false;
  // The loop left this animator in "click". Putting it back to "idle" makes it visible if the
  // daily button played the wrong animator.
  menu.QuickWinAnimator->Play("idle", 0.0f);
  w.analytics().designs.clear();
  menu.OpenDailyPanel();
  EXPECT_EQ(State(menu.dailyRewardAnimator), "moveText") << "daily reward not unlocked";
  EXPECT_EQ(State(menu.QuickWinAnimator), "idle");
  w.data().SetDailyRewardActive(1);
  menu.OpenDailyPanel();
  EXPECT_EQ(State(menu.dailyRewardAnimator), "click");
  EXPECT_EQ(State(menu.QuickWinAnimator), "idle");
  // The list was emptied before both daily presses, so a single entry means that only one of the
  // two reported an event.
  EXPECT_EQ(w.analytics().designs, std::vector<std::string>{"Home Btns:Daily"});
  // The hub holds the address of a local, so it is taken out before the local dies. An ASSERT
  // added above would return early and skip this.
  w.hub().quickWinController = nullptr;
}

// The text puts the capacity first and the dice second, while the fill is dice over capacity: 10
// of 50 gives 0.2. With a capacity of 0 there is nothing to divide by, so the bar is empty without
// dice and full with some.
TEST_F(BoardTest, TheDiceBarFillsByTheCapacityAndANoCapacityDividesNothing) {
  struct Case {
    int capacity, dice;
    const char* text;
    float fill;
  };
  const Case cases[] = {
      {35, 40, "35 / 40", 1.0f},  // above the capacity: full
      {50, 10, "50 / 10", 0.2f},
      {0, 0, "0 / 0", 0.0f},
      {0, 7, "0 / 7", 1.0f},
  };
  auto& w = Start();
  BottomGameplayMenu& menu = *w.parts().bottomGameplayMenu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    w.data().SetDiceMaxCapacity(c.capacity);
    w.data().SetTotalDice(c.dice);
    menu.UpdateDiceTotalText();
    EXPECT_EQ(menu.txtDiceTotal->text(), c.text);
    EXPECT_FLOAT_EQ(menu.DiceTotalProgressFill->fillAmount, c.fill);
  }
  // The helper takes the dice first and does not cap its ratio, about 1.14 here. The limit of 1
  // shows only in the bar's fillAmount, as the 35 / 40 case proves.
  EXPECT_FLOAT_EQ(BottomGameplayMenu::DiceFill(40, 35), 40.0f / 35.0f);
}

// The second call comes at 0.6 s and moves the end from 1.2 s to 1.8 s. The check at 1.6 s would
// fail if the first call's timer still ran, and the one at 1.9 s sees the label gone.
TEST_F(BoardTest, AddedDiceShowTheirCountForOnePointTwoSeconds) {
  auto& w = Start();
  BottomGameplayMenu& menu = *w.parts().bottomGameplayMenu;
  menu.playAddDiceAnimation(5);
  EXPECT_TRUE(menu.addedDiceAnimationObject->activeSelf());
  EXPECT_EQ(menu.AddedDiceAnimationNumberText->text(), "+5");
  w.engine().RunFor(0.6);
  menu.playAddDiceAnimation(3);  // starts over
  w.engine().RunFor(1.0);
  EXPECT_TRUE(menu.addedDiceAnimationObject->activeSelf());
  EXPECT_EQ(menu.AddedDiceAnimationNumberText->text(), "+3");
  w.engine().RunFor(0.3);
  EXPECT_FALSE(menu.addedDiceAnimationObject->activeSelf());
}

// Two flags choose one of four looks. The maximum decides which button is active, the high roller
// alone decides the highlight, and the look is recognised by its colour only.
TEST_F(BoardTest, TheMultiplierLooksFollowTheMaximumAndTheHighRoller) {
  auto& w = Start();
  BottomGameplayMenu& menu = *w.parts().bottomGameplayMenu;
  game::MultiPlierUI& box = *menu.multiPlierUI;
  RunningHighRoller highRoller;
  struct Case {
    bool running, isMax;
    const game::MultiPlierUI::Look* look;
  };
  const Case cases[] = {
      {false, false, &box.normalMultiPlierBgSprite},
      {false, true, &box.maxMultiPlierBgSprite},
      {true, false, &box.highRollerNormalMultiPlierBgSprite},
      {true, true, &box.highRollerMaxMultiPlierBgSprite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.running) + std::to_string(c.isMax));
    // One object serves all four cases, so the high roller is switched off through its flag and
    // not by a missing controller.
    highRoller.isRunning = c.running;
    w.hub().highRollerController = &highRoller;
    w.data().SetGameMultiplier(5);
    // The second argument asks for the box to open. With false the view is refreshed and the box
    // must stay closed; the closing-time test passes true.
    menu.UpdateDiceMultiplierView(c.isMax, false);
    EXPECT_EQ(menu.maxMultiButton->activeSelf(), c.isMax);
    EXPECT_EQ(menu.normalMultiButton->activeSelf(), !c.isMax);
    EXPECT_EQ(box.multiPlierImage->color, c.look->color);
    EXPECT_EQ(box.highlight->activeSelf(), c.running);
    EXPECT_EQ(box.NormalNumberText->text(), "5");
    EXPECT_FALSE(box.IsShown()) << "only the multiplier button opens the box";
  }
  // Clears the hub's pointer to the local high roller before that object goes out of scope.
  w.hub().highRollerController = nullptr;
}

// The first press would close the box at 1.5 s. The second, at 1.0 s, moves that to 2.5 s, so the
// box is still open at 2.4 s and closed at 2.6 s.
TEST_F(BoardTest, TheMultiplierBoxClosesOnePointFiveSecondsAfterTheLatestPress) {
  auto& w = Start();
  BottomGameplayMenu& menu = *w.parts().bottomGameplayMenu;
  game::MultiPlierUI& box = *menu.multiPlierUI;
  // What the hub's multiplier button asks of the bar.
  menu.UpdateDiceMultiplierView(false, true);
  EXPECT_TRUE(box.IsShown());
  w.engine().RunFor(1.0);
  // Here the maximum flag changes as well, so the delay must start over even when the look of the
  // bar switches.
  menu.UpdateDiceMultiplierView(true, true);
  w.engine().RunFor(1.4);
  EXPECT_TRUE(box.IsShown()) << "2.4 s after the first press, 1.4 s after the second";
  w.engine().RunFor(0.2);
  EXPECT_FALSE(box.IsShown());
}

TEST_F(BoardTest, TheTesterButtonsGoWhereTheirFlagsPutThem) {
  auto& w = Start();
  BottomGameplayMenu& menu = *w.parts().bottomGameplayMenu;
  int shown = 0;
  menu.CreateTestDiceBtn([&] { ++shown; });
  // Children count from 0, so position 1 is the second place in the bar. The order matters here,
  // not just that the button exists.
  engine::Transform* copy = menu.barRoot->transform().children()[1];
  EXPECT_EQ(copy->gameObject().name(), "testDiceBtn") << "moved to position 1";
  // The clickable part is the copy's first child, not the copy itself. Invoking it must reach the
  // callback passed in above exactly once.
  copy->children().front()->gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(shown, 1);

  // These two take no callback and hang under existing buttons instead of the bar root, so they
  // are looked up by name there; Find gives null when the name is missing.
  menu.CreateTestHeistBtn();
  menu.CreateTestShutdownBtn();
  EXPECT_NE(menu.BtnDailyReward->transform().Find("testHeistBtn"), nullptr);
  EXPECT_NE(menu.BtnBuild->transform().Find("testShutdownBtn"), nullptr);
}

}  // namespace
}  // namespace boardtest

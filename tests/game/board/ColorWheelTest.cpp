// The colour wheel: a chest prize of three packs, two colours in one panel
// with the wheels left on its label, and the stop that lands on the drawn
// slot whatever the frame rate.

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/ColorSet/ColorWheelPanelView.h"
#include "tests/game/board/BoardTestFixture.h"

namespace boardtest {
namespace {

using game::ColorWheelPanelView;
using game::TileColor;

TEST(ColorWheelStop, TheDistanceTurnsTheWheelsWayFromTheAngleReadInZeroTo360) {
  EXPECT_FLOAT_EQ(ColorWheelPanelView::StopDistance(0, 0), 0) << "already there: stop at once";
  EXPECT_FLOAT_EQ(ColorWheelPanelView::StopDistance(-36 * 3, 3), 360) << "a turn: read as 252";
  EXPECT_FLOAT_EQ(ColorWheelPanelView::StopDistance(10, 0), 10);
  EXPECT_FLOAT_EQ(ColorWheelPanelView::StopDistance(350, 9), 350 + 324);
  EXPECT_FLOAT_EQ(ColorWheelPanelView::StopDistance(-20, 1), 340 + 36) << "read in [0, 360)";
}

TEST_F(BoardTest, AChestOfThreeGivesThreePacksAndTwoColoursShareOnePanel) {
  WorldOptions o;
  o.uiShell = true;
  o.tweakConfig = [](game::config::ConfigAssets& a) {
    for (auto& item : a.colorWheelDataSO.cashItems) item.chance = 0;
    for (auto& item : a.colorWheelDataSO.diceItems) item.chance = 0;
    for (auto& item : a.colorWheelDataSO.albumItems) item.chance = 0;
    a.colorWheelDataSO.chestItems.at(0).chance = 1;
    a.colorWheelDataSO.chestItems.at(0).albumRewardCount = 3;
  };
  auto& w = Start(o);
  game::ColorWheelController& wheel = *w.parts().colorWheelController;
  ColorWheelPanelView& view = *wheel._view;
  w.hub().ForceStopRollDice();
  wheel.GetWheelReward({TileColor::Red, TileColor::Green}, true);
  EXPECT_TRUE(wheel.isChest);
  EXPECT_EQ(wheel.rewards.size(), 3u) << "three packs, each drawn";
  EXPECT_EQ(wheel.rewardIndex, w.assets().colorWheelDataSO.chestItems[0].inWheelIndex);
  ASSERT_TRUE(w.engine().RunUntil([&] { return view.IsShown(); }, 5));
  EXPECT_EQ(view.rollsLeftText->text(), "2 باقی مانده است");
  w.engine().RunFor(3);
  view.ClickOnButton();
  EXPECT_EQ(view.rollsLeftText->text(), "1 باقی مانده است");
  ASSERT_TRUE(w.engine().RunUntil([&] { return view.spinPressable; }, 10))
      << "the second wheel follows in the same panel";
  EXPECT_EQ(view.SlotAtPointer(), wheel.rewardIndex) << "the first stopped on its prize";
  EXPECT_TRUE(view.IsShown());
  view.ClickOnButton();
  ASSERT_TRUE(w.engine().RunUntil([&] { return !wheel.IsRunning(); }, 10));
  EXPECT_TRUE(w.RunUntilIdle(3)) << "the hold is released once the last wheel closes";
  EXPECT_EQ(w.hub().rollBlockerCount, 0);
}

}  // namespace
}  // namespace boardtest

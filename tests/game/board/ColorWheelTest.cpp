// The colour wheel: a chest prize of three packs, two colours in one panel
// with the wheels left on its label, and the stop that lands on the drawn
// slot whatever the frame rate.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "game/board/ColorSet/ColorWheelController.h"
#include "game/board/ColorSet/ColorWheelPanelView.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IUiRewardPanel.h"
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

// The reward panel's styles as the wheel hands its prizes over, each set
// closed at once.
class StyleRecorder : public game::IRewardManager {
 public:
  std::vector<game::RewardStyle> styles;
  void GetMultipleRewards(const ItemList&, const std::string&,
                          std::shared_ptr<game::RewardHeaderConfig>, std::function<void()> after,
                          game::RewardStyle style, bool, bool, game::SceneType) override {
    styles.push_back(style);
    if (after) after();
  }
};

class PanelOnly : public game::IUiRewardPanel {
 public:
  explicit PanelOnly(game::IRewardManager& panel) : panel_(panel) {}
  game::IRewardManager* rewardManager() override { return &panel_; }

 private:
  game::IRewardManager& panel_;
};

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
  StyleRecorder panel;
  PanelOnly ui(panel);
  engine::Registry::Set<game::IUiRewardPanel>(&ui);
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
  // A chest prize opens in the reward panel's chest style.
  ASSERT_EQ(panel.styles.size(), 2u) << "one set per colour";
  for (const game::RewardStyle style : panel.styles) EXPECT_EQ(style, game::RewardStyle::Chest);
  engine::Registry::Clear<game::IUiRewardPanel>();
}

// The draw walks the slots' chances in order and takes the first whose
// running sum reaches it (a draw equal to the sum is that slot's); chances
// that fall short of the draw give the last configured prize, never nothing.
TEST_F(BoardTest, TheWheelsDrawTakesTheSlotItsSumReachesAndFallsBackToTheLastPrize) {
  constexpr uint64_t kSeed = 77;
  const float draw = engine::Random(kSeed).Value();
  struct Case {
    const char* name;
    float firstCash, secondCash;
    bool chestLeft;
    int expectedSlot;  // 0: first cash, 1: second cash, 2: the last chest
  };
  const Case cases[] = {
      {"a draw equal to the first slot's chance is the first slot's", draw, 1 - draw, false, 0},
      {"just past it: the second slot", draw - 1e-4f, 1 - draw + 1e-4f, false, 1},
      {"chances short of the draw: the last prize", draw / 2, 0, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WorldOptions o;
    o.tweakConfig = [&](game::config::ConfigAssets& a) {
      auto& wheel = a.colorWheelDataSO;
      for (auto& item : wheel.cashItems) item.chance = 0;
      for (auto& item : wheel.diceItems) item.chance = 0;
      for (auto& item : wheel.albumItems) item.chance = 0;
      for (auto& item : wheel.chestItems) item.chance = 0;
      wheel.cashItems.at(0).chance = c.firstCash;
      wheel.cashItems.at(1).chance = c.secondCash;
      if (!c.chestLeft) wheel.chestItems.clear();
    };
    auto& w = Start(o);
    game::ColorWheelController& wheel = *w.parts().colorWheelController;
    ASSERT_TRUE(wheel._model.has_value());
    w.engine().random().SetSeed(kSeed);
    wheel.GenerateReward();
    const auto& table = w.assets().colorWheelDataSO;
    const int expected = c.expectedSlot == 0   ? table.cashItems[0].inWheelIndex
                         : c.expectedSlot == 1 ? table.cashItems[1].inWheelIndex
                                               : table.chestItems.back().inWheelIndex;
    EXPECT_EQ(wheel.rewardIndex, expected);
    EXPECT_FALSE(wheel.rewards.empty()) << "the panel never opens empty";
    EXPECT_EQ(w.LogContains("No Item was chosen"), c.expectedSlot == 2);
  }
}

}  // namespace
}  // namespace boardtest

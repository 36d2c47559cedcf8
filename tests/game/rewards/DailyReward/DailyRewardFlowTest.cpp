// The daily reward in the real game: the panel comes up by itself on the
// board once a day, a tap on its claim button pays the day through the
// reward panel, the monthly point goes on, and the next days continue the
// streak (opened from the bottom bar's button). A day's pawn tells what it is
// over the panel, which stays with its reward.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/TapTarget.h"
#include "engine/ui/Text.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/rewards/DailyReward/DailyRewardScript.h"
#include "game/rewards/DailyReward/DayModel.h"
#include "game/rewards/DailyReward/MonthlyRewardModel.h"
#include "game/ui/Hub/UiManager.h"
#include "game/ui/Pictures/SpriteKey.h"
#include "game/ui/ServicePanels/PawnInfoPanelView.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace dailyrewardtest {
namespace {

constexpr uint64_t kMoney = 1000;
constexpr int kDice = 100;

class DailyRewardFlowTest : public gametest::GameWorld {
 protected:
  void Start() {
    StartGame([](platform::PlayerPrefs& p) {
      p.SetInt("DailyRewardActive", 1);
      p.SetInt("TotalDice", kDice);
      p.SetString("TotalMoney", std::to_string(kMoney));
    });
  }
  game::DailyRewardScript& daily() {
    return *dynamic_cast<game::DailyRewardScript*>(ui().dailyRewardScript());
  }
  game::RewardManager& rewardPanel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  int Key(const char* key, int fallback) { return data().Prefs().GetInt(key, fallback); }
  // Taps the claim, collects the reward panels (an album pack opens in a
  // second step) and waits until the daily panel has closed again.
  bool ClaimByTaps() {
    Script("0.1 tap DailyRewardClaimBtn\n0.3 tap DailyRewardClaimBtn\n");
    if (!RunUntil([&] { return testsupport::PanelShown(rewardPanel()); }, 20)) return false;
    return CollectAll();
  }
  bool CollectAll() {
    return RunUntil(
        [&] {
          game::RewardManager& panel = rewardPanel();
          if (testsupport::PanelShown(panel) && testsupport::CollectInteractable(panel) &&
              !testsupport::ShowPlaying(panel) && !testsupport::ClaimPlaying(panel))
            testsupport::TapCollect(panel);
          return !daily().IsShown() && !testsupport::RewardsShowing(panel);
        },
        30);
  }
  // A new calendar day, as the next start reads it.
  void NextDay() {
    engine().clock().AdvanceWall(engine::TimeSpan::FromDays(1));
    daily().PrepareDailyReward(true);
  }
};

TEST_F(DailyRewardFlowTest, ThreeDaysAreClaimedByTapsWithTheStreakAndThePointsRight) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return daily().IsShown(); }, 20)) << "the panel comes by itself";
  EXPECT_EQ(Key("SeeDailyRewards", 0), 1);
  ASSERT_TRUE(daily().claimButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(daily().closeButton->gameObject().activeInHierarchy());
  EXPECT_NE(daily().dayModels[0]->moneyAmountTxt->text(), "");
  ASSERT_TRUE(ClaimByTaps());
  EXPECT_EQ(Key("DailyRewardLastCollectedDay", -1), 0);
  EXPECT_EQ(Key("DailyRewardMonthlyPoint", 0), 1)
      << "one point for the claim, the second tap ignored";
  EXPECT_EQ(data().GetTotalMoney(), kMoney + 5000);
  EXPECT_EQ(testsupport::PendingSets(rewardPanel()), 0);

  // The same day: the panel opens from the bar with nothing to claim.
  Script("0.1 tap BtnDailyReward\n");
  ASSERT_TRUE(RunUntil([&] { return daily().IsShown(); }, 5));
  EXPECT_FALSE(daily().claimButton->gameObject().activeInHierarchy());
  Script("0.1 tap DailyRewardCloseBtn\n");
  ASSERT_TRUE(RunUntil([&] { return !daily().IsShown(); }, 5));

  NextDay();
  Script("0.1 tap BtnDailyReward\n");
  ASSERT_TRUE(RunUntil([&] { return daily().IsShown(); }, 5));
  ASSERT_TRUE(ClaimByTaps());
  EXPECT_EQ(Key("DailyRewardLastCollectedDay", -1), 1) << "the streak goes on";
  EXPECT_EQ(Key("DailyRewardMonthlyPoint", 0), 2);
  EXPECT_EQ(data().GetTotalDice(), kDice + 15);

  NextDay();
  Script("0.1 tap BtnDailyReward\n");
  ASSERT_TRUE(RunUntil([&] { return daily().IsShown(); }, 5));
  ASSERT_TRUE(ClaimByTaps());
  EXPECT_EQ(Key("DailyRewardLastCollectedDay", -1), 2);
  EXPECT_EQ(Key("DailyRewardMonthlyPoint", 0), 3);
  EXPECT_EQ(data().GetTotalMoney(), kMoney + 5000 + 8000);

  // A day missed: the streak starts again at day 1.
  engine().clock().AdvanceWall(engine::TimeSpan::FromDays(1));
  NextDay();
  EXPECT_EQ(Key("DailyRewardLastCollectedDay", 0), -1);
  EXPECT_TRUE(daily().TodayRewardIsReady());
}

TEST_F(DailyRewardFlowTest, TheClockTurnedBackDoesNotPayTheDayAgain) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return daily().IsShown(); }, 20));
  ASSERT_TRUE(ClaimByTaps());
  engine().clock().AdvanceWall(engine::TimeSpan::FromDays(-3));
  daily().PrepareDailyReward(true);
  EXPECT_FALSE(daily().TodayRewardIsReady());
  EXPECT_EQ(Key("DailyRewardLastCollectedDay", -1), 0) << "the streak is kept";
  engine().clock().AdvanceWall(engine::TimeSpan::FromDays(4));
  daily().PrepareDailyReward(true);
  EXPECT_TRUE(daily().TodayRewardIsReady());
  EXPECT_EQ(Key("DailyRewardLastCollectedDay", -1), 0) << "the day after the claim continues";
}

TEST_F(DailyRewardFlowTest, AClaimReachingAMilestonePaysItWithTheDay) {
  Start();
  // 4 points: this claim makes 5, the first milestone (6,000 cash and 10 dice).
  data().SetDailyRewardMonthlyPoint(4);
  daily().PrepareDailyReward(true);
  ASSERT_TRUE(RunUntil([&] { return daily().IsShown(); }, 20));
  Script("0.1 tap DailyRewardClaimBtn\n");
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(rewardPanel()); }, 10));
  EXPECT_EQ(testsupport::PendingSets(rewardPanel()), 2)
      << "the day and the milestone, saved together";
  EXPECT_EQ(Key("DailyRewardMonthlyPoint", 0), 5) << "the point is saved with them";
  ASSERT_TRUE(CollectAll());
  EXPECT_EQ(data().GetTotalMoney(), kMoney + 5000 + 6000);
  EXPECT_EQ(data().GetTotalDice(), kDice + 10);
  EXPECT_EQ(testsupport::PendingSets(rewardPanel()), 0);
  // The gift of the milestone at 5 stays open at 5 points; it closes from 6.
  EXPECT_TRUE(daily().monthlyRewardModels[0]->giftBtn->interactable());
  daily().monthlyRewardModels[0]->UpdateGiftInfoButton(6, 5);
  EXPECT_FALSE(daily().monthlyRewardModels[0]->giftBtn->interactable());
}

// The queued panel shows by itself; the seventh day's pawn opens the pawn
// information over it; closing that returns to the panel, still the queued
// popup, and its claim still pays the day.
TEST_F(DailyRewardFlowTest, ADaysPawnOpensItsInformationOverThePanelWhichKeepsItsReward) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return daily().IsShown(); }, 20));
  game::DayModel& seventh = *daily().dayModels[6];
  ASSERT_NE(seventh.pawnTypeTemp, game::config::PawnType::None);
  ASSERT_TRUE(seventh.pawnInfoButton->gameObject().activeInHierarchy());
  EXPECT_FALSE(daily().dayModels[0]->pawnInfoButton->gameObject().activeInHierarchy())
      << "a day without a pawn offers no pawn information";
  Script("0.1 tap DailyRewardPawnInfo6\n");
  game::PawnInfoPanelView& info = *game::UiManager::instance()->pawnInfoPanelView;
  ASSERT_TRUE(RunUntil([&] { return info.IsShown(); }, 5));
  const auto* theme = hub()->pawnController->GetPawnTheme(seventh.pawnTypeTemp);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(info.pawnNameText->text(), theme->persianName);
  EXPECT_EQ(game::SpriteKeyOf(info.pawnImage), theme->pawnSprite);
  RunFor(1);
  EXPECT_TRUE(daily().IsShown() && !daily().IsClosing()) << "the daily panel stays under it";
  EXPECT_TRUE(daily().isOpenAsReserve) << "still the queued popup";
  Script("0.1 tap PawnInfoCloseBtn\n");
  ASSERT_TRUE(RunUntil([&] { return !info.IsShown(); }, 5));
  RunFor(1);
  EXPECT_TRUE(daily().IsShown());
  ASSERT_TRUE(ClaimByTaps());
  EXPECT_EQ(Key("DailyRewardLastCollectedDay", -1), 0);
  EXPECT_EQ(data().GetTotalMoney(), kMoney + 5000);
}

}  // namespace
}  // namespace dailyrewardtest

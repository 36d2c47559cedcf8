// Quick win in the real game: switched on, its first task fills from the
// dice rolls, the icon's badge counts it, a tap in the panel claims it
// through the reward panel with its tokens, and a day ending while a task
// waits for its claim keeps the old day open. The day-end notification is
// asked for through the notification interface.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/Board/BoardManager.h"
#include "game/board/Board/DiceManager.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "game/rewards/QuickWin/QuickWinTaskItemPrefab.h"
#include "game/rewards/QuickWin/QuickWinViewIcon.h"
#include "game/rewards/QuickWin/QuickWinViewPanel.h"
#include "game/ui/Hub/UiManager.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace quickwintest {
namespace {

constexpr int kDice = 200;

// Records what is scheduled.
class RecordingNotifications : public game::INotificationManager {
 public:
  void AddNotification(game::NotificationType type, const std::string& title,
                       const std::string& message, game::NotificationIcon,
                       const engine::DateTime& date, bool) override {
    added.push_back({type, title, message, date});
  }
  void ResetNotification(game::NotificationType type) override { reset.push_back(type); }
  struct Added {
    game::NotificationType type;
    std::string title, message;
    engine::DateTime date;
  };
  std::vector<Added> added;
  std::vector<game::NotificationType> reset;
};

class QuickWinFlowTest : public gametest::GameWorld {
 protected:
  void Start() {
    StartGame([](platform::PlayerPrefs& p) { p.SetInt("TotalDice", kDice); });
    hub()->notificationManager = &notifications_;
  }
  game::QuickWinController& quickWin() {
    return *dynamic_cast<game::QuickWinController*>(hub()->quickWinController);
  }
  game::QuickWinJsonData& json() { return *quickWin()._model->DataJson; }
  game::RewardManager& rewardPanel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  bool Collect() {
    if (!RunUntil(
            [&] {
              return testsupport::PanelShown(rewardPanel()) &&
                     testsupport::CollectInteractable(rewardPanel()) &&
                     !testsupport::ShowPlaying(rewardPanel());
            },
            20))
      return false;
    Script("0.1 tap collectBtn\n");
    return RunUntil([&] { return !testsupport::RewardsShowing(rewardPanel()); }, 20);
  }
  RecordingNotifications notifications_;
};

TEST_F(QuickWinFlowTest, TheFirstTaskFillsFromRollsAndItsClaimPaysTheRewardAndTokens) {
  Start();
  Script("0.1 tap BtnQuickWin\n");
  RunFor(0.5);
  game::QuickWinViewPanel& panel = *quickWin()._viewPanel;
  EXPECT_FALSE(panel.IsShown()) << "off until a level-up switches it on";

  quickWin().ActivateQuickWin();
  ASSERT_TRUE(quickWin().quickWinIsRunning);
  EXPECT_EQ(json().Tasks[0].taskState, game::TaskState::InProgress);
  ASSERT_FALSE(notifications_.added.empty());
  EXPECT_EQ(notifications_.added.back().type, game::NotificationType::QuickWinDailyTasks);
  EXPECT_EQ(notifications_.added.back().title, "چالش روزانه");
  EXPECT_EQ(notifications_.added.back().date, json().TodayFinishTime);

  // A real roll counts; the board reports the rest the same way. The faces
  // land on a plain property, which gives the turn back by itself.
  data().Prefs().SetInt("CustomDiceTest", 1);
  dice().SetRollNumber1(1);
  dice().SetRollNumber2(2);
  Script("0.1 tap BtnRollDice\n");
  ASSERT_TRUE(RunUntil([&] { return json().Tasks[0].amountSoFar == 1; }, 10));
  ASSERT_TRUE(RunUntil([&] { return !board().IsWalking() && hub()->canRollAgain; }, 30));
  quickWin().ProgressTask(game::config::TaskType::Heist, 1, true);
  EXPECT_EQ(json().Tasks[0].amountSoFar, 1u) << "another type than the task's counts nothing";
  for (int i = 0; i < 45; ++i) quickWin().ProgressTask(game::config::TaskType::Roll, 1, true);
  EXPECT_EQ(json().Tasks[0].taskState, game::TaskState::Completed);
  EXPECT_EQ(json().Tasks[0].amountSoFar, 40u) << "completing stops the task's counting";
  EXPECT_EQ(json().Tasks[1].taskState, game::TaskState::InProgress);
  EXPECT_TRUE(quickWin()._viewIcon->notificationIcon->activeSelf());
  EXPECT_EQ(quickWin()._viewIcon->notificationNumberText->text(), "1");

  const int dice = data().GetTotalDice();
  Script("0.1 tap BtnQuickWin\n");
  ASSERT_TRUE(RunUntil([&] { return panel.IsShown(); }, 5));
  EXPECT_EQ(panel.dayTxt->text(), " -روز 1 از 7 -");
  EXPECT_NE(panel.tasksPrefab[1]->inProgressDescriptionTxt->text().find('2'), std::string::npos);
  Script("0.1 tap QuickWinTaskClaim0\n");
  ASSERT_TRUE(RunUntil([&] { return testsupport::PanelShown(rewardPanel()); }, 5));
  EXPECT_EQ(json().Tasks[0].taskState, game::TaskState::Claimed);
  EXPECT_EQ(json().RewardBarTokenAmount, 2) << "the tokens are saved with the claim";
  ASSERT_TRUE(Collect());
  EXPECT_EQ(data().GetTotalDice(), dice + 10);
  EXPECT_FALSE(quickWin()._viewIcon->notificationIcon->activeSelf());
  RunFor(1.5);
  EXPECT_FLOAT_EQ(panel.weeklyProgressBarFill->fillAmount, game::QuickWinViewPanel::BarFill(2, 74));
}

TEST_F(QuickWinFlowTest, ADayEndingWithAClaimWaitingKeepsTheOldDayAndTheCountdownFollowsTheClock) {
  Start();
  quickWin().ActivateQuickWin();
  for (int i = 0; i < 40; ++i) quickWin().ProgressTask(game::config::TaskType::Roll, 1, false);
  ASSERT_EQ(json().Tasks[0].taskState, game::TaskState::Completed);
  // The clock jumps past the day's end (a suspension): the countdown ends
  // within a few frames instead of counting its own seconds.
  engine().clock().AdvanceWall(engine::TimeSpan::FromHours(24.5));
  RunFor(1.5);
  EXPECT_EQ(json().DayIndex, 1);
  EXPECT_EQ(json().UnclaimedDayIndex, 0);
  EXPECT_EQ(json().Tasks[1].taskState, game::TaskState::Locked);
  EXPECT_FALSE(notifications_.reset.empty());
  quickWin().ProgressTask(game::config::TaskType::Heist, 1, false);
  EXPECT_EQ(json().Tasks[1].amountSoFar, 0u) << "no task runs on the old day";

  quickWin().GetTaskReward(0);
  EXPECT_EQ(json().UnclaimedDayIndex, -1) << "the last claim starts the current day";
  EXPECT_EQ(json().Tasks[0].taskState, game::TaskState::InProgress);
  EXPECT_EQ(json().RewardBarTokenAmount, 2) << "the old day's tokens count this week";
  ASSERT_TRUE(Collect());
}

TEST_F(QuickWinFlowTest, AnOldDaysClaimAfterTheWeekWrapPaysNoTokens) {
  Start();
  quickWin().ActivateQuickWin();
  json().DayIndex = 6;
  json().RewardBarTokenAmount = 40;
  for (int i = 0; i < 40; ++i) quickWin().ProgressTask(game::config::TaskType::Roll, 1, false);
  // Day 7's first task type is not a roll: set it completed directly.
  json().Tasks[0].taskState = game::TaskState::Completed;
  engine().clock().AdvanceWall(engine::TimeSpan::FromHours(24.5));
  RunFor(1.5);
  ASSERT_EQ(json().DayIndex, 0);
  ASSERT_EQ(json().UnclaimedDayIndex, 6);
  EXPECT_EQ(json().RewardBarTokenAmount, 0) << "the new week's bar is empty";
  quickWin().GetTaskReward(0);
  EXPECT_EQ(json().RewardBarTokenAmount, 0);
  ASSERT_TRUE(Collect());
}

}  // namespace
}  // namespace quickwintest

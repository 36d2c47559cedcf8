// Quick win's day roll-over, its milestones, and the panel's texts and bar.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/DateTime.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/rewards/QuickWin/QuickWinController.h"
#include "game/rewards/QuickWin/QuickWinModel.h"
#include "game/rewards/QuickWin/QuickWinViewPanel.h"

namespace quickwintest {
namespace {

using game::QuickWinController;
using game::QuickWinJsonData;
using game::TaskState;

// Day indices run 0 to 6 and week indices 0 to 3; the roll-over wraps both back to 0.
constexpr int kDays = 7;
constexpr int kWeeks = 4;

engine::DateTime Local(int year, int month, int day, int hour = 12) {
  return engine::DateTime(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Local);
}

// The roll-over as stepping one day at a time does it.
void SteppedDays(QuickWinJsonData& json, const engine::DateTime& now) {
  // Works on a copy of the finish time and writes it back once, after the last step.
  engine::DateTime finish = json.TodayFinishTime;
  // The comparison is strict, so a clock exactly on the finish time still belongs to the running
  // day and takes no step.
  while (finish < now) {
    finish = finish.AddDays(1);
    // The index is raised before the test, so day 6 becomes 7 and wraps to 0 in the same step. The
    // tokens belong to one week, which is why only a wrap empties them.
    if (++json.DayIndex == kDays) {
      json.DayIndex = 0;
      json.WeekIndex = (json.WeekIndex + 1) % kWeeks;
      json.RewardBarTokenAmount = 0;
    }
  }
  json.TodayFinishTime = finish;
}

// Builds an active save at the given day and week. Its first task is only in progress, so nothing
// waits for a claim and a roll-over has no old day to hold open.
QuickWinJsonData Day(int day, int week, int tokens, engine::DateTime finish) {
  QuickWinJsonData json;
  json.IsQuickWinActive = true;
  json.DayIndex = day;
  json.WeekIndex = week;
  json.RewardBarTokenAmount = tokens;
  json.TodayFinishTime = finish;
  json.Tasks[0].taskState = TaskState::InProgress;
  return json;
}

// Runs the controller's roll-over and the day-by-day loop from equal copies of each row and
// compares the position, the tokens and the new finish time. For example, a clock one day and one
// second past the finish passes two finish times, so day 2 becomes day 4.
TEST(QuickWinRules, TheRollOverMatchesSteppingDayByDay) {
  struct Row {
    const char* name;
    QuickWinJsonData json;
    engine::DateTime now;
  };
  const engine::DateTime finish = Local(2026, 3, 5);
  const Row rows[] = {
      {"one day", Day(2, 1, 30, finish), finish.AddSeconds(1)},
      {"two days", Day(2, 1, 30, finish), finish.AddDays(1).AddSeconds(1)},
      {"a week wrap empties the bar", Day(6, 1, 60, finish), finish.AddSeconds(1)},
      {"the last week wraps to the first", Day(6, 3, 60, finish), finish.AddHours(5)},
      {"exactly on the finish time", Day(3, 0, 10, finish), finish},
      {"the minimum date (an old install's replay)", Day(0, 0, 0, engine::DateTime::MinValue()),
       Local(2026, 12, 27, 10)},
  };
  for (const Row& row : rows) {
    QuickWinJsonData arithmetic = row.json;
    QuickWinController::UpdateTodayTasks(arithmetic, arithmetic.TodayFinishTime, row.now, kDays,
                                         kWeeks);
    QuickWinJsonData stepped = row.json;
    SteppedDays(stepped, row.now);
    EXPECT_EQ(arithmetic.DayIndex, stepped.DayIndex) << row.name;
    EXPECT_EQ(arithmetic.WeekIndex, stepped.WeekIndex) << row.name;
    EXPECT_EQ(arithmetic.RewardBarTokenAmount, stepped.RewardBarTokenAmount) << row.name;
    EXPECT_EQ(arithmetic.TodayFinishTime, stepped.TodayFinishTime) << row.name;
    // The new finish time may equal the clock but never lies behind it, or the day would already
    // be over when it starts.
    EXPECT_GE(arithmetic.TodayFinishTime, row.now) << row.name;
  }
  // The same wrap checked against literal values, so the result does not rest on the stepping loop
  // alone: day 6 of week 3 becomes day 0 of week 0 with no tokens.
  QuickWinJsonData wrap = Day(6, 3, 60, finish);
  QuickWinController::UpdateTodayTasks(wrap, finish, finish.AddSeconds(1), kDays, kWeeks);
  EXPECT_EQ(wrap.DayIndex, 0);
  EXPECT_EQ(wrap.WeekIndex, 0);
  EXPECT_EQ(wrap.RewardBarTokenAmount, 0);
  EXPECT_EQ(wrap.Tasks[0].taskState, TaskState::InProgress);
}

TEST(QuickWinRules, AnUnclaimedDayIsKeptAcrossTwoDays) {
  const engine::DateTime finish = Local(2026, 3, 5);
  QuickWinJsonData json = Day(2, 0, 12, finish);
  json.Tasks[0] = {40, TaskState::Claimed};
  json.Tasks[1] = {2, TaskState::Completed};
  json.Tasks[2] = {1, TaskState::InProgress};
  // The finish times at 0 and 24 hours have both passed at 25 hours, so the day moves from 2 to 4.
  QuickWinController::UpdateTodayTasks(json, finish, finish.AddDays(1).AddHours(1), kDays, kWeeks);
  EXPECT_EQ(json.DayIndex, 4) << "two days on";
  EXPECT_EQ(json.UnclaimedDayIndex, 2) << "the first old day stays open";
  EXPECT_EQ(json.Tasks[0].taskState, TaskState::Claimed);
  EXPECT_EQ(json.Tasks[1].taskState, TaskState::Completed);
  EXPECT_EQ(json.Tasks[1].amountSoFar, 2u);
  EXPECT_EQ(json.Tasks[2].taskState, TaskState::Locked) << "no task runs on an old day";

  // A day later still: the old day is the same one.
  QuickWinController::UpdateTodayTasks(json, json.TodayFinishTime,
                                       json.TodayFinishTime.AddSeconds(1), kDays, kWeeks);
  // Day 4 also ended, but the index stays at 2: a day already held open is not replaced by a later
  // one.
  EXPECT_EQ(json.UnclaimedDayIndex, 2);
  EXPECT_EQ(json.DayIndex, 5);

  // Nothing completed: the new day starts fresh.
  QuickWinJsonData done = Day(2, 0, 12, finish);
  done.Tasks[0] = {40, TaskState::Claimed};
  done.Tasks[1] = {1, TaskState::InProgress};
  QuickWinController::UpdateTodayTasks(done, finish, finish.AddSeconds(1), kDays, kWeeks);
  EXPECT_EQ(done.UnclaimedDayIndex, -1);
  // A fresh day drops the old progress: the claimed first task is in progress again at 0, and the
  // second is locked behind it.
  EXPECT_EQ(done.Tasks[0], (QuickWinJsonData::TaskData{0, TaskState::InProgress}));
  EXPECT_EQ(done.Tasks[1], (QuickWinJsonData::TaskData{0, TaskState::Locked}));
}

// The results are milestone numbers counted from 1. The old total is excluded and the new one
// included: going from 5 to 20 passes 8 and 18 and gives 1 and 2, while 17 to 18 lands exactly on
// the second and still counts.
TEST(QuickWinRules, OneAdditionPaysEveryMilestoneItCrosses) {
  std::vector<game::config::QuickWinDataSO::QuickWinWeekItem> items(6);
  const int points[] = {8, 18, 30, 45, 58, 80};
  for (int i = 0; i < 6; ++i) items[std::size_t(i)].pointsNeeded = points[i];
  EXPECT_EQ(QuickWinController::CrossedMilestones(items, 5, 20), (std::vector<int>{1, 2}));
  EXPECT_EQ(QuickWinController::CrossedMilestones(items, 8, 17), (std::vector<int>{}))
      << "a milestone reached before is not paid again";
  EXPECT_EQ(QuickWinController::CrossedMilestones(items, 17, 18), (std::vector<int>{2}));
  EXPECT_EQ(QuickWinController::CrossedMilestones(items, 70, 85), (std::vector<int>{6}))
      << "a milestone above 74 is still paid";
}

// A day has three tasks, so 3 is the first index past the end and -1 the first before the start. A
// model without its configuration asset is refused in the constructor.
TEST(QuickWinRules, TheModelRejectsATaskIndexOutsideTheDay) {
  game::config::QuickWinDataSO asset;
  game::QuickWinModel model(&asset, nullptr);
  EXPECT_THROW(model.GetTaskRewardState(3), std::invalid_argument);
  try {
    model.SetTaskAmount(-1, 0);
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "taskIndex must be between 0 and 2.");
  }
  EXPECT_THROW(game::QuickWinModel(nullptr, nullptr), std::invalid_argument);
}

TEST(QuickWinPanel, TheBarTheDayTextAndTheCountdownTexts) {
  using Panel = game::QuickWinViewPanel;
  // The fill is not proportional to the tokens: half of 74 fills 0.35 of the bar. Totals above the
  // maximum stay at a full bar.
  EXPECT_FLOAT_EQ(Panel::BarFill(37, 74), 0.35f);
  EXPECT_FLOAT_EQ(Panel::BarFill(74, 74), 1);
  EXPECT_FLOAT_EQ(Panel::BarFill(90, 74), 1);
  EXPECT_EQ(Panel::DayText(0), " -روز 1 از 7 -");
  using engine::TimeSpan;
  // The countdown shows its two largest units. 3605 seconds is 1 hour, 0 minutes and 5 seconds,
  // and the seconds are dropped; hours are not folded into days, so 25.5 hours reads 25 hours 30
  // minutes.
  EXPECT_EQ(Panel::TimerText(TimeSpan::FromSeconds(3605)), "1 ساعت 0 دقیقه ");
  EXPECT_EQ(Panel::TimerText(TimeSpan::FromHours(25.5)), "25 ساعت 30 دقیقه ");
  EXPECT_EQ(Panel::TimerText(TimeSpan::FromSeconds(125)), "2 دقیقه 5 ثانیه");
  EXPECT_EQ(Panel::TimerText(TimeSpan::FromSeconds(59)), "59 ثانیه");
}

}  // namespace
}  // namespace quickwintest

/*
 * Fills the quick-win tables from config data, with weeks and days nested alike: a week holds
 * milestones, a day holds tasks, and both end in a Reward. The task lists and taskCompletionPoints
 * share the task index, and a task's type picks its row in taskThemes. Those links go by position,
 * so the order of rows in the data carries meaning.
 */
#include "game/core/config/QuickWinDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinWeekItem& v);
void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinWeek& v);
void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinDailyTask& v);
void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinDay& v);
void ReadFields(ObjectReader& r, QuickWinDataSO::TaskTheme& v);

void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinWeekItem& v) {
  r.Field("reward", v.reward);
  r.Field("pointsNeeded", v.pointsNeeded);
}

void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinWeek& v) {
  r.Field("weekItems", v.weekItems);
}

void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinDailyTask& v) {
  r.Field("taskType", v.taskType);
  r.Field("amountNeeded", v.amountNeeded);
  r.Field("orderInTasks", v.orderInTasks);
  r.Field("reward", v.reward);
}

void ReadFields(ObjectReader& r, QuickWinDataSO::QuickWinDay& v) {
  r.Field("dailyTasks", v.dailyTasks);
}

void ReadFields(ObjectReader& r, QuickWinDataSO::TaskTheme& v) {
  r.Field("name", v.name);
  r.Field("taskType", v.taskType);
  r.Field("iconSprite", v.iconSprite);
  r.Field("description", v.description);
}

void ReadFields(ObjectReader& r, QuickWinDataSO& v) {
  r.Field("weeks", v.weeks);
  r.Field("days", v.days);
  r.Field("taskThemes", v.taskThemes);
  // A day's third task, index 2, takes its tokens from the third entry.
  r.Field("taskCompletionPoints", v.taskCompletionPoints);
}

}  // namespace game::config

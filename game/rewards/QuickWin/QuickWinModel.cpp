/*
 * Pairs the read-only quick-win configuration with the saved document and answers lookups over
 * both. Task state and progress are read and written directly in the shared document, while days,
 * weeks, themes and points come from the asset. The active day links the two: it picks which
 * configured tasks the saved slots stand for. Configuration lookups meet an index out of range
 * with an empty list, null or zero, whereas the accessors of saved slots throw.
 */
#include "game/rewards/QuickWin/QuickWinModel.h"

#include <stdexcept>
#include <string>

#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

namespace {
// The lookups return references, so a miss needs an empty list that outlives the call; a local one
// would dangle.
const std::vector<config::QuickWinDataSO::QuickWinDailyTask> kNoTasks;
const std::vector<config::QuickWinDataSO::QuickWinWeekItem> kNoItems;
}  // namespace

QuickWinModel::QuickWinModel(DataManager& data) {
  if (data.quickWinDataSO == nullptr)
    throw std::invalid_argument("quickWinDataSO is not initialized.");
  DataSO = data.quickWinDataSO;
  // The new document goes into the manager before it is shared, so changes made through the model
  // are seen through the manager too.
  if (!data.QuickWinJson) data.QuickWinJson = std::make_shared<QuickWinJsonData>();
  DataJson = data.QuickWinJson;
}

QuickWinModel::QuickWinModel(const config::QuickWinDataSO* dataSO,
                             std::shared_ptr<QuickWinJsonData> json)
    : DataSO(dataSO), DataJson(std::move(json)) {
  if (DataSO == nullptr) throw std::invalid_argument("quickWinDataSO is not initialized.");
  if (!DataJson) DataJson = std::make_shared<QuickWinJsonData>();
}

int QuickWinModel::ActiveDayIndex() const {
  // An unclaimed older day wins over the current one: with UnclaimedDayIndex 3 and DayIndex 4 the
  // result is 3, until the field returns to -1.
  return DataJson->UnclaimedDayIndex != -1 ? DataJson->UnclaimedDayIndex : DataJson->DayIndex;
}

const std::vector<config::QuickWinDataSO::QuickWinDailyTask>& QuickWinModel::DailyTasks(
    int dayIndex) const {
  if (dayIndex < 0 || dayIndex >= DaysCount()) return kNoTasks;
  return DataSO->days[std::size_t(dayIndex)].dailyTasks;
}

const std::vector<config::QuickWinDataSO::QuickWinWeekItem>& QuickWinModel::WeekRewardItems(
    int weekIndex) const {
  if (weekIndex < 0 || weekIndex >= WeeksCount()) return kNoItems;
  return DataSO->weeks[std::size_t(weekIndex)].weekItems;
}

const config::QuickWinDataSO::TaskTheme* QuickWinModel::GetTaskTheme(
    config::TaskType taskType) const {
  // The enum value is the position in taskThemes, so the asset's list must keep the enum's order.
  const int index = int(taskType);
  if (index < 0 || index >= int(DataSO->taskThemes.size())) return nullptr;
  return &DataSO->taskThemes[std::size_t(index)];
}

int QuickWinModel::TaskCompletionPoints(int taskIndex) const {
  if (taskIndex < 0 || taskIndex >= int(DataSO->taskCompletionPoints.size())) return 0;
  return DataSO->taskCompletionPoints[std::size_t(taskIndex)];
}

void QuickWinModel::CheckIndex(int taskIndex) {
  if (taskIndex < 0 || taskIndex >= TaskCount)
    throw std::invalid_argument("taskIndex must be between 0 and " + std::to_string(TaskCount - 1) +
                                ".");
}

TaskState QuickWinModel::GetTaskRewardState(int taskIndex) const {
  CheckIndex(taskIndex);
  return DataJson->Tasks[std::size_t(taskIndex)].taskState;
}

void QuickWinModel::SetTaskRewardState(int taskIndex, TaskState state) {
  CheckIndex(taskIndex);
  DataJson->Tasks[std::size_t(taskIndex)].taskState = state;
}

uint64_t QuickWinModel::TaskAmount(int taskIndex) const {
  CheckIndex(taskIndex);
  return DataJson->Tasks[std::size_t(taskIndex)].amountSoFar;
}

void QuickWinModel::SetTaskAmount(int taskIndex, uint64_t amount) {
  CheckIndex(taskIndex);
  DataJson->Tasks[std::size_t(taskIndex)].amountSoFar = amount;
}

config::TaskType QuickWinModel::GetTaskType(int taskIndex) const {
  CheckIndex(taskIndex);
  // A valid slot can still lack a task, when the active day is outside the asset or lists fewer
  // than three.
  const auto* task = ActiveDayTask(taskIndex);
  return task ? task->taskType : config::TaskType::None;
}

const config::QuickWinDataSO::QuickWinDailyTask* QuickWinModel::ActiveDayTask(int taskIndex) const {
  const auto& tasks = DailyTasks(ActiveDayIndex());
  if (taskIndex < 0 || taskIndex >= int(tasks.size())) return nullptr;
  return &tasks[std::size_t(taskIndex)];
}

}  // namespace game

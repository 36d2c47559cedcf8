#pragma once
// Quick win's saved state ("QuickWinInfo", kept by the player state store)
// and its configuration, with the lookups the controller uses.

#include <memory>
#include <vector>

#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/config/QuickWinDataSO.h"

namespace game {

class DataManager;

class QuickWinModel {
 public:
  static constexpr int TaskCount = 3;
  static constexpr int MaxWeekToken = 74;

  // Takes the asset and the document of `data`, giving it a fresh document
  // when none was loaded. Throws std::invalid_argument without the asset.
  explicit QuickWinModel(DataManager& data);
  // Over a given asset and document (tests).
  QuickWinModel(const config::QuickWinDataSO* dataSO, std::shared_ptr<QuickWinJsonData> json);

  const config::QuickWinDataSO* DataSO = nullptr;
  std::shared_ptr<QuickWinJsonData> DataJson;

  int ActiveDayIndex() const;
  // The tasks of a day; empty for a day the asset lacks.
  const std::vector<config::QuickWinDataSO::QuickWinDailyTask>& DailyTasks(int dayIndex) const;
  const std::vector<config::QuickWinDataSO::QuickWinWeekItem>& WeekRewardItems(int weekIndex) const;
  const config::QuickWinDataSO::TaskTheme* GetTaskTheme(config::TaskType taskType) const;
  int TaskCompletionPoints(int taskIndex) const;
  int DaysCount() const { return int(DataSO->days.size()); }
  int WeeksCount() const { return int(DataSO->weeks.size()); }

  // Per-task accessors; an index outside 0..2 throws std::invalid_argument.
  TaskState GetTaskRewardState(int taskIndex) const;
  void SetTaskRewardState(int taskIndex, TaskState state);
  uint64_t TaskAmount(int taskIndex) const;
  void SetTaskAmount(int taskIndex, uint64_t amount);
  config::TaskType GetTaskType(int taskIndex) const;
  // The task of the active day, or nothing.
  const config::QuickWinDataSO::QuickWinDailyTask* ActiveDayTask(int taskIndex) const;

 private:
  static void CheckIndex(int taskIndex);
};

}  // namespace game

#pragma once
// The "QuickWinInfo" document: the quick-win day, week and the shown tasks.

#include <array>
#include <cstdint>

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

enum class TaskState { Locked = 0, InProgress = 1, Completed = 2, Claimed = 3 };

struct QuickWinJsonData {
  struct TaskData {
    uint64_t amountSoFar = 0;
    TaskState taskState = TaskState::Locked;

    bool operator==(const TaskData&) const = default;
  };

  bool IsQuickWinActive = false;
  int DayIndex = 0;
  // A past day whose completed tasks wait to be claimed; -1 = none.
  int UnclaimedDayIndex = -1;
  int WeekIndex = 0;
  int RewardBarTokenAmount = 0;
  // The three tasks of the shown day, by task index (always three).
  std::array<TaskData, 3> Tasks{};
  // Local time when the current day ends; the minimum date at first.
  engine::DateTime TodayFinishTime;

  bool operator==(const QuickWinJsonData&) const = default;
};

PLATFORM_JSON_RECORD(QuickWinJsonData::TaskData, amountSoFar, taskState)
PLATFORM_JSON_RECORD(QuickWinJsonData, IsQuickWinActive, DayIndex, UnclaimedDayIndex, WeekIndex,
                     RewardBarTokenAmount, Tasks, TodayFinishTime)

}  // namespace game

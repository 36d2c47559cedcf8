#pragma once
// Quick-win tasks: the day cycle of three tasks a day, the weekly token bar's milestones, the task
// themes and the tokens each task index earns.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config/EnumTraits.h"
#include "game/core/config/RewardConfig.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

enum class TaskType : int32_t {
  Shutdown = 0,
  Heist = 1,
  GoReward = 2,
  Upgrade = 3,
  Roll = 4,
  DoubleRoll = 5,
  ChanceTile = 6,
  ShopFirstCash = 7,
  AlbumCard = 8,
  None = 9,
};

template <>
struct EnumTraits<TaskType> {
  static constexpr std::string_view name = "TaskType";
  static constexpr std::array values = {
      GAME_CONFIG_ENUM_VALUE(TaskType, Shutdown),   GAME_CONFIG_ENUM_VALUE(TaskType, Heist),
      GAME_CONFIG_ENUM_VALUE(TaskType, GoReward),   GAME_CONFIG_ENUM_VALUE(TaskType, Upgrade),
      GAME_CONFIG_ENUM_VALUE(TaskType, Roll),       GAME_CONFIG_ENUM_VALUE(TaskType, DoubleRoll),
      GAME_CONFIG_ENUM_VALUE(TaskType, ChanceTile), GAME_CONFIG_ENUM_VALUE(TaskType, ShopFirstCash),
      GAME_CONFIG_ENUM_VALUE(TaskType, AlbumCard),  GAME_CONFIG_ENUM_VALUE(TaskType, None),
  };
};

struct QuickWinDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "QuickWinDataSO";

  struct QuickWinWeekItem {
    Reward reward;
    int32_t pointsNeeded = 0;  // token total that pays it
  };

  struct QuickWinWeek {
    std::vector<QuickWinWeekItem> weekItems;  // in bar order; at most six
  };

  struct QuickWinDailyTask {
    TaskType taskType = TaskType::Shutdown;
    uint64_t amountNeeded = 0;  // target; for ShopFirstCash a percentage of the first cash pack
    int32_t orderInTasks = 0;   // not read
    Reward reward;
  };

  struct QuickWinDay {
    std::vector<QuickWinDailyTask> dailyTasks;  // task index 0..2
  };

  struct TaskTheme {
    std::string name;  // not read
    TaskType taskType = TaskType::Shutdown;
    std::string iconSprite;
    std::string description;  // format text; {0} receives the target
  };

  std::vector<QuickWinWeek> weeks;
  std::vector<QuickWinDay> days;
  std::vector<TaskTheme> taskThemes;          // indexed by TaskType
  std::vector<int32_t> taskCompletionPoints;  // indexed by task index
};

void ReadFields(ObjectReader& r, QuickWinDataSO& v);

}  // namespace game::config

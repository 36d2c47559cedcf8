#pragma once
// The quick-win tasks. Every operation does nothing by default.

#include <cstdint>

#include "game/core/config/QuickWinDataSO.h"

namespace game {

class IQuickWinController {
 public:
  virtual ~IQuickWinController() = default;
  bool quickWinIsRunning = false;
  virtual void Initialize() {}
  virtual void SetActiveStateForOldUsers(bool /*state*/) {}
  // Testers: the feature on or off; on restarts it from its first day.
  virtual void SetQuickWinStateTest(bool /*state*/) {}
  // Progress of the cash task.
  virtual void ProgressTask(uint64_t /*cashAmount*/) {}
  virtual void ProgressTask(config::TaskType /*type*/, int /*amount*/, bool /*applyMulti*/) {}
  // Switches quick win on (a level-up unlocked it).
  virtual void ActivateQuickWin() {}
  // The claim of a completed task of the shown day.
  virtual void GetTaskReward(int /*taskIndex*/) {}
};

}  // namespace game

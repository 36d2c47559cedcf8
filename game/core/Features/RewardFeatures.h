#pragma once
// What the hub, the wallet and the other features use of rewards and
// progression. Every operation does nothing by default.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "game/core/config/QuickWinDataSO.h"

namespace game {

class IXpManager {
 public:
  virtual ~IXpManager() = default;
  // Sets the XP bar to the current level's range.
  virtual void SetLevelXp() {}
  // Adds XP up to the next level's threshold; `afterGainXpAction` gets whether
  // a level-up followed.
  virtual void GainXp(int /*count*/, engine::Vector3 /*fromPos*/, const std::string& /*reason*/,
                      std::function<void(bool)> afterGainXpAction, bool /*showAnim*/) {
    if (afterGainXpAction) afterGainXpAction(false);
  }
  virtual void ShowGainFakeXp(int /*count*/, engine::Vector3 /*fromPos*/) {}
};

class IQuickWinController {
 public:
  virtual ~IQuickWinController() = default;
  bool quickWinIsRunning = false;
  virtual void Initialize() {}
  virtual void SetActiveStateForOldUsers(bool /*state*/) {}
  // Progress of the cash task.
  virtual void ProgressTask(uint64_t /*cashAmount*/) {}
  virtual void ProgressTask(config::TaskType /*type*/, int /*amount*/, bool /*applyMulti*/) {}
};

class ISurveyController {
 public:
  virtual ~ISurveyController() = default;
  virtual void FinishedCity() {}
};

class IDailyRewardScript {
 public:
  virtual ~IDailyRewardScript() = default;
  virtual bool IsDailyRewardUnlocked() { return false; }
  virtual void PrepareDailyReward(bool /*isUnlocked*/) {}
  // The daily-reward panel, opened by the HUD's daily button.
  virtual void OpenPanel() {}
};

// The quick-win panel, opened by the HUD's quick-win button.
class IQuickWinViewPanel {
 public:
  virtual ~IQuickWinViewPanel() = default;
  virtual void OpenPanel() {}
};

// The level-up scene's controller, present while that scene is loaded.
class ILevelUpController {
 public:
  virtual ~ILevelUpController() = default;
  // Shows the net-worth view (`isFromBuild`: it was opened from the build view).
  virtual void SetUpNetworthPanel(bool /*isFromBuild*/) {}
};

// The level-up door: it closes over the screen, runs the action that loads the
// level-up scene, and opens again when the scene switcher closes it.
class ILevelUpTransitionPanel {
 public:
  virtual ~ILevelUpTransitionPanel() = default;
  virtual void OpenTransition(bool /*isFromLevelUp*/, std::function<void()> /*levelUpSceneAction*/,
                              bool /*isOpenAsReserve*/) {}
  virtual void ClosePanel() {}
};

}  // namespace game

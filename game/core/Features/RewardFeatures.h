#pragma once
// What the hub, the wallet and the other features use of rewards and
// progression. Every operation does nothing by default.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/GamePlay/Management/SceneType.h"
#include "game/core/config/QuickWinDataSO.h"

namespace engine {
class Transform;
}

namespace game {

// The reward panel's items and headers (game/rewards/RewardPanel), handled
// here by reference only.
class BasePanel;
class IRewardManagerItemType;
class RewardHeaderConfig;

// How the reward panel presents a set: items in place, out of a gift box, an
// album pack opening, out of a treasure chest, a pawn reveal. Features pass
// None, Box or Chest.
enum class RewardStyle : int32_t { None = 0, Box = 1, Album = 2, Chest = 3, Pawn = 4 };

// One set for the reward panel, as GetMultipleRewards takes it.
struct RewardSetRequest {
  std::vector<std::shared_ptr<IRewardManagerItemType>> items;
  std::string reason;
  std::shared_ptr<RewardHeaderConfig> header;
  std::function<void()> doAfterReward;
  RewardStyle style = RewardStyle::None;
  bool panelForceActive = true;
  bool extraParticle = false;
  SceneType popScene = SceneType::Board;
};

// The one panel through which every reward of the game is shown and paid. A
// set handed over is saved before anything shows and each item is paid, and
// forgotten, in one save; a set the process died with is shown again at the
// next start.
class IRewardManager {
 public:
  using ItemList = std::vector<std::shared_ptr<IRewardManagerItemType>>;

  virtual ~IRewardManager() = default;
  // Shows the items (dropping invalid ones) with a reason for the closing
  // snapshot, a header and a style; `doAfterReward` runs once when the panel
  // has closed. Forced: at once, whatever is queued or open; else queued for
  // `popScene`. Without a panel nothing can be paid: the call is logged.
  virtual void GetMultipleRewards(const ItemList& inputRewards, const std::string& rewardReason,
                                  std::shared_ptr<RewardHeaderConfig> rewardHeaderConfig,
                                  std::function<void()> doAfterReward, RewardStyle inputStyle,
                                  bool panelForceActive, bool extraParticle, SceneType popScene);
  // Several sets saved in one commit, with whatever the caller changed
  // before: a kill keeps all of them or none. Shown one after another.
  virtual void GetRewardSets(std::vector<RewardSetRequest> sets) {
    for (RewardSetRequest& set : sets)
      GetMultipleRewards(set.items, set.reason, set.header, std::move(set.doAfterReward), set.style,
                         set.panelForceActive, set.extraParticle, set.popScene);
  }
  // Reward sets handed over and not yet paid in full.
  virtual int PendingRewardSetCount() { return 0; }
  // A set is on screen (showing, waiting for its collect or being paid).
  virtual bool IsShowingRewards() const { return false; }
};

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
  // Removes XP after an attack (never below 0; a reached level stays).
  virtual void LoseXp(int /*count*/) {}
  // Every level of the table is reached: gains only refill XP lost since.
  virtual bool ReachedMaxLevel() { return false; }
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
  // Switches quick win on (a level-up unlocked it).
  virtual void ActivateQuickWin() {}
  // The claim of a completed task of the shown day.
  virtual void GetTaskReward(int /*taskIndex*/) {}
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
  // The panel itself, for the popup queue; nothing while there is none.
  virtual BasePanel* DailyRewardPanel() { return nullptr; }
};

// The quick-win panel, opened by the HUD's quick-win button.
class IQuickWinViewPanel {
 public:
  virtual ~IQuickWinViewPanel() = default;
  virtual void OpenPanel() {}
  // Where the reward panel's quick-win tokens fly.
  virtual engine::Transform* BarToken() { return nullptr; }
};

// The level-up scene's controller, present while that scene is loaded.
class ILevelUpController {
 public:
  virtual ~ILevelUpController() = default;
  // Shows the net-worth view (`isFromBuild`: it was opened from the build view).
  virtual void SetUpNetworthPanel(bool /*isFromBuild*/) {}
  // Plays the level-up of the level just reached; `doAfterLevelUp` runs once
  // the level-up scene is gone again.
  virtual void SetUpLevelUpPanel(std::function<void()> /*doAfterLevelUp*/, bool /*isFromBuild*/) {}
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

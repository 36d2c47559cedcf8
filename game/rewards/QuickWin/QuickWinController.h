#pragma once
// Quick win: three chained tasks a day fed by the board, the raids and the
// builds; a claimed task pays its reward and tokens, the tokens fill the
// week's bar, and every milestone the bar crosses pays too. A day lasts 24
// hours from the switch-on; the last day of the cycle starts a new week.
//
// A claim marks the task, adds its tokens and hands the task's reward and
// every crossed milestone's to the reward panel in one commit, so a kill at
// any moment pays each once; the bar animation shows what is saved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Reward/IQuickWinController.h"
#include "game/rewards/QuickWin/QuickWinModel.h"

namespace game {

class IRewardManagerItemType;
class QuickWinViewIcon;
class QuickWinViewPanel;
class Reward;

class QuickWinController : public engine::Component, public IQuickWinController {
 public:
  using TaskType = config::TaskType;

  static constexpr const char* kNotificationTitle = "چالش روزانه";
  static constexpr const char* kNotificationText = "چالش های روزانه فعال شد!";

  std::unique_ptr<QuickWinModel> _model;
  QuickWinViewPanel* _viewPanel = nullptr;
  QuickWinViewIcon* _viewIcon = nullptr;
  int _activeTaskIndex = -1;
  bool QuickWinIsRunning() const { return quickWinIsRunning; }

  // ---- IQuickWinController ----
  void Initialize() override;
  void ActivateQuickWin() override;
  void SetActiveStateForOldUsers(bool state) override;
  void ProgressTask(uint64_t cashAmount) override;
  void ProgressTask(TaskType type, int amount, bool applyMulti) override;
  void GetTaskReward(int taskIndex) override;

  void SetQuickWinStateTest(bool state) override;

  // The target of a task of the active day (the cash task's from the shop).
  uint64_t AmountNeeded(const config::QuickWinDataSO::QuickWinDailyTask& task) const;
  // Milestone number of the snapshot: leading milestones at or below the total.
  int GetRewardBarMilestoneNumber() const;

  // ---- the rules, on the document ----
  // Moves the day on past `now` as stepping one day at a time would, in
  // constant time; an old day with completed tasks stays open.
  static void UpdateTodayTasks(QuickWinJsonData& json, const engine::DateTime& finishTime,
                               const engine::DateTime& now, int daysCount, int weeksCount);
  // The 1-based positions of the milestones that an addition from `oldTotal`
  // to `newTotal` crosses, in bar order.
  static std::vector<int> CrossedMilestones(
      const std::vector<config::QuickWinDataSO::QuickWinWeekItem>& items, int oldTotal,
      int newTotal);
  // The panel item of a reward; nothing for a kind the panel does not pay.
  static std::shared_ptr<IRewardManagerItemType> PanelItem(const std::shared_ptr<Reward>& reward);

 private:
  DataManager* Data() const;
  bool EnsureModel();
  void Enable();
  void FindActiveTask();
  void RefreshAll();
  void RefreshTaskRows();
  void RefreshWeeklyRows();
  void RefreshIcon();
  void RefreshBadge();
  void StartCountdown();
  void OnCountdownEnd();
  void ScheduleNotification();
  void SendSnapshot(const std::string& state);
  void SendRewardAnalytics(const std::shared_ptr<Reward>& reward, const std::string& itemId);
};

}  // namespace game

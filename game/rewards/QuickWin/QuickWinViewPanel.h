#pragma once
// The quick-win panel: the three task rows, the week's milestone rows, the
// token bar, the day text and the countdown to the day's end. It shows what
// the controller hands it and keeps no state of its own.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/core/Data/QuickWinJsonData.h"
#include "game/core/Features/Reward/IQuickWinViewPanel.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/QuickWinDataSO.h"
#include "game/ui/Panels/BasePanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class QuickWinTaskItemPrefab;
class QuickWinWeeklyRewardPrefab;

class QuickWinViewPanel : public BasePanel, public IQuickWinViewPanel {
 public:
  std::vector<QuickWinTaskItemPrefab*> tasksPrefab;
  std::vector<QuickWinWeeklyRewardPrefab*> weeklyRewardsPrefab;
  engine::ui::Text* timeTxt = nullptr;
  engine::ui::Text* dayTxt = nullptr;
  engine::ui::Image* weeklyProgressBarFill = nullptr;
  engine::ui::Button* closeRewardBox = nullptr;
  engine::ui::Button* closePanel = nullptr;
  engine::GameObject* quickWinBarToken = nullptr;
  engine::RoutineHandle timerCoroutine;
  float fillBarDuration = 1;

  void UpdateTaskStateDisplay(const config::QuickWinDataSO::TaskTheme* taskTheme, int taskIndex,
                              TaskState state, config::RewardItems reward,
                              const std::string& rewardAmount, uint64_t currentAmount,
                              uint64_t requiredAmount, int tokenReward,
                              std::function<void()> completedActionBtn);
  void SetWeeklyRewards(int rewardIndex, config::RewardItems reward,
                        const std::string& rewardAmount, int currentToken, int requiredToken);
  // The bar animated from `currentToken` to `currentToken + tokenReceive`.
  void FillProgressBar(int currentToken, int tokenReceive, int maxToken);
  // The bar at once.
  void SetBar(int currentToken, int maxToken);
  void SetDayIndexText(int day);
  // The countdown to `finishTime`, read against the clock at every step so a
  // suspension does not delay the end; `endTimeAction` runs once it is due.
  void SetTimer(const engine::DateTime& finishTime, std::function<void()> endTimeAction);
  void CloseAllRewardBox();

  // ---- IQuickWinViewPanel / BasePanel ----
  using BasePanel::OpenPanel;
  void OpenPanel() override { BasePanel::OpenPanel(); }
  engine::Transform* BarToken() override;

  // 70 % of the bar spans the tokens up to `maxToken`; 1 from there on.
  static float BarFill(int tokens, int maxToken);
  // " -روز {day + 1} از 7 -".
  static std::string DayText(int day);
  // Hours and minutes, minutes and seconds, or seconds.
  static std::string TimerText(engine::TimeSpan left);

 protected:
  void Start() override;

 private:
  engine::Routine FillBarIE(float from, float to);
  engine::Routine TimerIE(engine::DateTime finishTime, std::function<void()> endTimeAction);
  engine::RoutineHandle barRoutine_;
};

}  // namespace game

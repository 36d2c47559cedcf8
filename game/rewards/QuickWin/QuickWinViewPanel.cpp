/*
 * Drives the quick-win panel by passing data to its task and weekly rows, moving the token bar and
 * running the countdown. Rows are picked by index, and an index outside the list or an empty slot
 * is ignored. The bar and the countdown are coroutines held in separate handles, so restarting one
 * leaves the other running. SetBar and FillProgressBar share the bar's handle, and SetBar stops a
 * running fill before it writes. Start wires the two close buttons, which both close the rows'
 * info boxes.
 */
#include "game/rewards/QuickWin/QuickWinViewPanel.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/QuickWin/QuickWinTaskItemPrefab.h"
#include "game/rewards/QuickWin/QuickWinWeeklyRewardPrefab.h"
#include "game/rewards/RewardEntity/RewardDisplay.h"

namespace game {

void QuickWinViewPanel::Start() {
  if (closeRewardBox)
    closeRewardBox->onClick.ReplaceListeners([this] {
      CloseAllRewardBox();
      // A weekly row's CloseRewardBox hides just its own info box, so this button has to hide
      // itself here.
      closeRewardBox->gameObject().SetActive(false);
    });
  if (closePanel)
    closePanel->onClick.ReplaceListeners([this] {
      // Boxes are closed before the panel, so none is left active behind it.
      CloseAllRewardBox();
      if (closeRewardBox) closeRewardBox->gameObject().SetActive(false);
      ClosePanel();
    });
}

engine::Transform* QuickWinViewPanel::BarToken() {
  return quickWinBarToken ? &quickWinBarToken->transform() : nullptr;
}

void QuickWinViewPanel::UpdateTaskStateDisplay(
    const config::QuickWinDataSO::TaskTheme* taskTheme, int taskIndex, TaskState state,
    config::RewardItems reward, const std::string& rewardAmount, uint64_t currentAmount,
    uint64_t requiredAmount, int tokenReward, std::function<void()> completedActionBtn) {
  // The negative check comes before the cast to size_t, which would turn -1 into a huge index.
  if (taskIndex < 0 || taskIndex >= int(tasksPrefab.size()) || !tasksPrefab[std::size_t(taskIndex)])
    return;
  tasksPrefab[std::size_t(taskIndex)]->SetDisplay(taskTheme, state, reward, rewardAmount,
                                                  currentAmount, requiredAmount, tokenReward,
                                                  std::move(completedActionBtn));
}

void QuickWinViewPanel::SetWeeklyRewards(int rewardIndex, config::RewardItems reward,
                                         const std::string& rewardAmount, int currentToken,
                                         int requiredToken) {
  if (rewardIndex < 0 || rewardIndex >= int(weeklyRewardsPrefab.size()) ||
      !weeklyRewardsPrefab[std::size_t(rewardIndex)])
    return;
  weeklyRewardsPrefab[std::size_t(rewardIndex)]->SetRewardDisplay(reward, rewardAmount,
                                                                  currentToken, requiredToken);
}

float QuickWinViewPanel::BarFill(int tokens, int maxToken) {
  return MilestoneBarFill(tokens, maxToken);
}

void QuickWinViewPanel::SetBar(int currentToken, int maxToken) {
  // A fill still running would overwrite the value set below on its next frame.
  barRoutine_.Stop();
  if (weeklyProgressBarFill) weeklyProgressBarFill->fillAmount = BarFill(currentToken, maxToken);
}

void QuickWinViewPanel::FillProgressBar(int currentToken, int tokenReceive, int maxToken) {
  // FillBarIE uses the image without a check of its own, so a missing one has to be caught here.
  if (weeklyProgressBarFill == nullptr) return;
  StartCoroutine(barRoutine_, FillBarIE(BarFill(currentToken, maxToken),
                                        BarFill(currentToken + tokenReceive, maxToken)));
}

// Moves linearly with elapsed time: from 0.2 to 0.6 over 1 second, the bar stands at 0.3 after
// 0.25 seconds. The clamp keeps a long last frame from overshooting.
engine::Routine QuickWinViewPanel::FillBarIE(float from, float to) {
  weeklyProgressBarFill->fillAmount = from;
  double elapsed = 0;
  while (elapsed < fillBarDuration) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    const float t = float(std::clamp(elapsed / fillBarDuration, 0.0, 1.0));
    weeklyProgressBarFill->fillAmount = from + (to - from) * t;
  }
  // Lands exactly on the target, also when the duration is 0 and the loop never runs.
  weeklyProgressBarFill->fillAmount = to;
}

// `day` counts from 0, so 0 reads as day 1 and 6 as day 7.
std::string QuickWinViewPanel::DayText(int day) {
  return " -روز " + std::to_string(day + 1) + " از 7 -";
}

void QuickWinViewPanel::SetDayIndexText(int day) {
  if (dayTxt) dayTxt->SetText(DayText(day));
}

// Fractions of a second are dropped and negative time counts as 0. 3725 seconds gives 1 hour and 2
// minutes, 125 gives 2 minutes and 5 seconds, and 59 gives seconds alone.
std::string QuickWinViewPanel::TimerText(engine::TimeSpan left) {
  const int64_t seconds = std::max<int64_t>(0, left.ticks / engine::TimeSpan::TicksPerSecond);
  const int64_t hours = seconds / 3600;
  const int64_t minutes = seconds / 60 % 60;
  if (hours >= 1) return std::to_string(hours) + " ساعت " + std::to_string(minutes) + " دقیقه ";
  if (minutes >= 1)
    return std::to_string(minutes) + " دقیقه " + std::to_string(seconds % 60) + " ثانیه";
  return std::to_string(seconds) + " ثانیه";
}

void QuickWinViewPanel::SetTimer(const engine::DateTime& finishTime,
                                 std::function<void()> endTimeAction) {
  StartCoroutine(timerCoroutine, TimerIE(finishTime, std::move(endTimeAction)));
}

// Both arguments are taken by value because the coroutine outlives the SetTimer call, and a
// reference could dangle after the first wait.
engine::Routine QuickWinViewPanel::TimerIE(engine::DateTime finishTime,
                                           std::function<void()> endTimeAction) {
  for (;;) {
    const engine::TimeSpan left = finishTime - engine().clock().Now();
    if (left.ticks <= 0) break;
    if (timeTxt) timeTxt->SetText(TimerText(left));
    co_await engine::Wait(1.0);
  }
  // The loop leaves before writing a text for a time that has run out, so the zero is written
  // here.
  if (timeTxt) timeTxt->SetText(TimerText({}));
  // The end action starts the next countdown on this handle.
  timerCoroutine.Reset();
  if (endTimeAction) endTimeAction();
}

void QuickWinViewPanel::CloseAllRewardBox() {
  for (QuickWinTaskItemPrefab* row : tasksPrefab)
    if (row) row->CloseRewardBox();
  for (QuickWinWeeklyRewardPrefab* row : weeklyRewardsPrefab)
    if (row) row->CloseRewardBox();
}

}  // namespace game

/*
 * Draws one task row from the values passed in, holding no task data of its own. A display call
 * first switches off the objects of each state and reward kind, then turns on and fills those the
 * given state needs. Scene references may be null, in which case that part of the row is skipped.
 * The reward info box has its own short cycle: a button on the in-progress row opens it, and a
 * routine hides it after a delay.
 */
#include "game/rewards/QuickWin/QuickWinTaskItemPrefab.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardEntity/RewardDisplay.h"

namespace game {

namespace {

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Put(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

std::string QuickWinTaskItemPrefab::Description(const config::QuickWinDataSO::TaskTheme* theme,
                                                uint64_t requiredAmount) {
  if (theme == nullptr) return "";
  std::string text = theme->description;
  const std::string amount = std::to_string(requiredAmount);
  // The search resumes after the inserted number, so each "{0}" is replaced once: "Roll {0} of
  // {0}" with 25 becomes "Roll 25 of 25".
  for (std::size_t at = text.find("{0}"); at != std::string::npos;
       at = text.find("{0}", at + amount.size()))
    text.replace(at, 3, amount);
  return text;
}

void QuickWinTaskItemPrefab::SetDisplay(const config::QuickWinDataSO::TaskTheme* theme,
                                        TaskState state, config::RewardItems reward,
                                        const std::string& rewardAmount, uint64_t currentAmount,
                                        uint64_t requiredAmount, int tokenReward,
                                        std::function<void()> completedActionBtn) {
  const std::string description = Description(theme, requiredAmount);
  // A row is redrawn in place, so whatever the last state or reward kind showed must go first. The
  // info box and its closer are not in this list, so a redraw does not switch them.
  for (engine::GameObject* object :
       {highlightBg, lockedTaskObj, inProgressTaskObj, completedTaskObj, claimedTaskObj,
        inProgressBoxRewardCash, inProgressBoxRewardDice, inProgressBoxRewardAlbum})
    Show(object, false);
  switch (state) {
    case TaskState::Locked:
      Show(lockedTaskObj, true);
      break;
    case TaskState::InProgress: {
      Show(highlightBg, true);
      Show(inProgressTaskObj, true);
      if (reward == config::RewardItems::Album) {
        Show(inProgressBoxRewardAlbum, true);
        // For an album the amount text carries the pack's number, not a count; atoi turns text
        // that is not a number into 0.
        Put(inProgressBoxAlbumTxt, AlbumPackName(std::atoi(rewardAmount.c_str())));
      } else if (reward == config::RewardItems::Money) {
        Show(inProgressBoxRewardCash, true);
        Put(inProgressBoxCashTxt, rewardAmount);
      } else if (reward == config::RewardItems::Dice) {
        Show(inProgressBoxRewardDice, true);
        Put(inProgressBoxDiceTxt, rewardAmount + " تاس");
      }
      Put(inProgressDescriptionTxt, description);
      // Target first: the text reads right to left.
      Put(inProgressFillBarTxt,
          std::to_string(requiredAmount) + "/" + std::to_string(currentAmount));
      // Progress may pass the target, so the fill is capped: 30 of 120 gives 0.25 and 150 of 120
      // gives 1. A zero target shows a full bar instead of dividing by zero.
      if (inProgressFillBarImage)
        inProgressFillBarImage->fillAmount =
            requiredAmount == 0
                ? 1.0f
                : std::min(1.0f, float(double(currentAmount) / double(requiredAmount)));
      Put(inProgressBoxTokenTxt, std::to_string(tokenReward));
      if (inProgressBoxBtn)
        inProgressBoxBtn->onClick.ReplaceListeners([this] {
          Show(inProgressRewardBox, true);
          Show(closeRewardBox, true);
        });
      break;
    }
    case TaskState::Completed:
      Show(highlightBg, true);
      Show(completedTaskObj, true);
      if (completedTaskBtn) {
        // Old listeners go even when no new action is given; otherwise a redrawn row would run
        // earlier claim actions on the same tap.
        completedTaskBtn->onClick.RemoveAllListeners();
        if (completedActionBtn)
          completedTaskBtn->onClick.AddListener(std::move(completedActionBtn));
      }
      break;
    case TaskState::Claimed:
      Show(claimedTaskObj, true);
      Put(claimedDescriptionTxt, description);
      break;
  }
}

void QuickWinTaskItemPrefab::CloseRewardBox() {
  if (inProgressRewardBox && inProgressRewardBox->activeSelf())
    StartCoroutine(closeRoutine_, CloseBoxIE());
}

engine::Routine QuickWinTaskItemPrefab::CloseBoxIE() {
  // The box stays active for this wait, and CloseRewardBox starts the routine only when the box is
  // active.
  co_await engine::Wait(kBoxClose);
  Show(inProgressRewardBox, false);
}

}  // namespace game

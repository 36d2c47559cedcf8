/*
 * Shows the active task as an icon with a fill bar, a picture word and a notification badge. A
 * state update either sets the icon directly or, when the task index has changed on a visible
 * icon, plays a transition to the new task. Two routines share the bar: one moves the fill over
 * time, the other steps the animator through its states and resets the bar midway.
 */
#include "game/rewards/QuickWin/QuickWinViewIcon.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void QuickWinViewIcon::Play(const char* state) {
  if (taskAnimator) taskAnimator->Play(state);
}

// The task's picture stands as a short Persian word for its theme.
void QuickWinViewIcon::SetPicture(const std::string& sprite) {
  if (taskImage == nullptr) return;
  static const std::pair<const char*, const char*> kWords[] = {
      {"Shutdown", "حمله"},   {"Heist", "دزدی"},        {"GoReward", "شروع"},
      {"Upgrade", "ساخت"},    {"DoubleRoll", "جفت"},    {"Roll", "تاس"},
      {"ChanceTile", "شانس"}, {"ShopFirstCash", "پول"}, {"AlbumCard", "کارت"}};
  // Only the part after the last slash is compared, and it must match whole: "Icons/DoubleRoll"
  // finds "DoubleRoll", not "Roll". An unknown name clears the text.
  const std::size_t slash = sprite.rfind('/');
  const std::string name = slash == std::string::npos ? sprite : sprite.substr(slash + 1);
  for (const auto& [key, word] : kWords)
    if (name == key) {
      taskImage->SetText(word);
      return;
    }
  taskImage->SetText("");
}

void QuickWinViewIcon::SetIconState(TaskState state, int taskIndex, const std::string& taskSprite,
                                    float fillAmount) {
  bool animate = false;
  // The index is recorded even while the icon is inactive, so a change that happened out of sight
  // is not animated later.
  if (taskIndex != lastTaskIndex) {
    lastTaskIndex = taskIndex;
    animate = gameObject().activeInHierarchy();
  }
  switch (state) {
    case TaskState::Locked:
    case TaskState::Claimed:
      if (activeTaskBG) activeTaskBG->SetActive(false);
      if (claimedTaskGameObjects) claimedTaskGameObjects->SetActive(true);
      break;
    case TaskState::InProgress:
      if (activeTaskBG) activeTaskBG->SetActive(true);
      if (claimedTaskGameObjects) claimedTaskGameObjects->SetActive(false);
      if (animate) {
        // The bar runs towards full for the task being left; ChangeIconState then stops it and
        // empties it for the new one.
        StartCoroutine(fillRoutine_, FillIE(1));
        StartCoroutine(changeRoutine_, ChangeIconState(TaskState::InProgress, taskSprite));
      } else {
        StartCoroutine(fillRoutine_, FillIE(fillAmount));
        SetPicture(taskSprite);
        Play("idle");
      }
      break;
    case TaskState::Completed:
      StartCoroutine(changeRoutine_, ChangeIconState(TaskState::Completed, taskSprite));
      if (activeTaskBG) activeTaskBG->SetActive(true);
      if (claimedTaskGameObjects) claimedTaskGameObjects->SetActive(false);
      break;
  }
}

void QuickWinViewIcon::SetNotification(int notif) {
  // At zero or below the badge is hidden and its old number is left in place.
  if (notificationIcon) notificationIcon->SetActive(notif > 0);
  if (notif > 0 && notificationNumberText) notificationNumberText->SetText(std::to_string(notif));
}

engine::Routine QuickWinViewIcon::FillIE(float to) {
  if (fillBarImage == nullptr) co_return;
  // Starting from the displayed value avoids a jump when the target changes: from 0.2 to 0.6, half
  // the duration gives 0.4. The last assignment lands exactly on the target.
  const float from = fillBarImage->fillAmount;
  double elapsed = 0;
  while (elapsed < kFillDuration) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    const float t = float(std::clamp(elapsed / kFillDuration, 0.0, 1.0));
    fillBarImage->fillAmount = from + (to - from) * t;
  }
  fillBarImage->fillAmount = to;
}

// The sprite name is taken by value because the routine outlives the call; a reference could
// dangle after the first wait.
engine::Routine QuickWinViewIcon::ChangeIconState(TaskState state, std::string sprite) {
  Play("check");
  co_await engine::Wait(0.4);
  if (state == TaskState::Completed) {
    Play("complete");
    co_await engine::Wait(1.0);
    Play("idleCompelete");
  } else if (state == TaskState::InProgress) {
    Play("change");
    co_await engine::Wait(0.17);
    SetPicture(sprite);
    // The fill routine must stop before the bar is zeroed, or its next frame would write the old
    // task's fill back. This comes 0.57 seconds in, after the waits of 0.4 and 0.17.
    fillRoutine_.Stop();
    if (fillBarImage) fillBarImage->fillAmount = 0;
    co_await engine::Wait(0.6);
    Play("idle");
  }
}

}  // namespace game

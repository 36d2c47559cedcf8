/*
 * Drives the tournament icon: its lock, rank, notice dot, countdown and token bar.
 * BuildTournamentLeaderboardViewIcon creates the object tree, stores pointers to its parts in the
 * component and leaves it locked and hidden, so a caller has to call SetActive(true) before
 * anything appears. SetLock and UpdateRank choose the badge, while SetProgressPanel sets the bar
 * at once and PlayAward animates it over time. Both write the same fillAmount, so the later write
 * wins. The setters check their pointers for null and skip what is absent.
 */
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"

#include <algorithm>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GeneratedSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/Features/Ui/ISoundManager.h"
#include "game/core/GamePlay/Management/SoundType.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardAward.h"

namespace game {
namespace {

namespace ui = engine::ui;
using engine::Color;

// One colour per tournament of the list (there is no art).
constexpr Color kThemeColors[] = {{198, 40, 40, 255},
                                  {21, 101, 192, 255},
                                  {106, 27, 154, 255},
                                  {239, 108, 0, 255},
                                  {0, 131, 143, 255}};
constexpr Color kLock{84, 110, 122, 255};
constexpr Color kOffline{120, 144, 156, 255};
constexpr Color kOnline{255, 193, 7, 255};
constexpr Color kNotif{229, 57, 53, 255};
constexpr Color kFill{124, 179, 66, 255};
constexpr Color kShine{255, 255, 255, 150};
constexpr engine::Vector2 kBarSize{120, 10};
// Half the bar minus half the shine, (120 - 24) / 2 = 48, so the shine's outer edge meets the
// bar's end at both -48 and 48 and does not stick out.
constexpr float kShineWidth = 24;
// The shine's centre at the bar's two ends.
constexpr float kShineTravel = (kBarSize.x - kShineWidth) / 2;
constexpr float kDiameter = 104;

// Half the height becomes the corner radius, which makes a pill of a wide badge and a disc of a
// square one (26 x 26 gets 13). Raycasts are off because the badges lie over the button and would
// otherwise take its taps.
ui::Image* Badge(engine::GameObject* parent, const char* name, Color color, engine::Vector2 size,
                 engine::Vector2 offset) {
  ui::Image* image = ui::CreatePanel(parent, name, size, color, int(size.y / 2));
  image->raycastTarget = false;
  ui::OffsetFromParent(image, offset);
  return image;
}

// Grows `object` by `scale` and settles it back, over 0.3 s.
void Pop(engine::GameObject* object, float scale) {
  // Null is accepted so that PlayAward can pass an optional object straight in. The second tween
  // returns to exactly 1, so this suits only objects whose resting scale is 1.
  if (object == nullptr) return;
  engine::Transform* transform = &object->transform();
  engine::anim::ScaleTo(transform, scale, 0.15)->OnComplete([transform] {
    engine::anim::ScaleTo(transform, 1.0f, 0.15);
  });
}

}  // namespace

void TournamentLeaderboardViewIcon::SetProgressPanel(
    const config::TournamentLeaderboardDataSO::Theme& /*theme*/, int themeIndex, int currentToken,
    int rewardTokenNeeded, bool firstTimeNotif) {
  const std::size_t colors = std::size(kThemeColors);
  // A negative index falls back to the first colour and a large one wraps round: with five
  // colours, index 7 gives 7 % 5 = 2.
  if (tournamentIconImage)
    tournamentIconImage->color = kThemeColors[std::size_t(std::max(0, themeIndex)) % colors];
  if (noticeDot) noticeDot->SetActive(firstTimeNotif);
  if (tournamentFillBarIconImage) {
    // 30 of 50 tokens gives 0.6, and more tokens than needed stay at a full bar. A requirement of
    // zero or less shows an empty bar and avoids the division.
    tournamentFillBarIconImage->fillAmount =
        rewardTokenNeeded > 0
            ? std::clamp(float(currentToken) / float(rewardTokenNeeded), 0.0f, 1.0f)
            : 0.0f;
  }
}

void TournamentLeaderboardViewIcon::StartTimer(engine::TimeSpan remaining,
                                               std::function<void()> doAfter) {
  // StopTimer cancels by this same key, so the two calls must keep using kTimerKey.
  StartCountdown(kTimerKey, remaining, std::move(doAfter),
                 "Daily tournament: no countdown service; the slot end is not timed");
}

void TournamentLeaderboardViewIcon::StopTimer() {
  StopCountdown(kTimerKey);
}

void TournamentLeaderboardViewIcon::SetLock(bool locked, bool online) {
  // The three conditions exclude each other, so one badge is on at a time. The rank text belongs
  // to both unlocked states and therefore follows only the lock.
  if (lockBg) lockBg->SetActive(locked);
  if (offlineBG) offlineBG->SetActive(!locked && !online);
  if (normalRankBg) normalRankBg->SetActive(!locked && online);
  if (rankText) rankText->gameObject().SetActive(!locked);
}

void TournamentLeaderboardViewIcon::UpdateRank(int rank, bool online) {
  // A rank implies the player has entered, so the lock goes even if SetLock was not called first.
  if (lockBg) lockBg->SetActive(false);
  ShowRank(rank, online);
}

void TournamentLeaderboardViewIcon::SetActive(bool state) {
  if (iconRoot) iconRoot->SetActive(state);
}

// The steps are taken by value because the routine outlives the call: it suspends between frames,
// and a reference to the caller's list could dangle by then.
engine::Routine TournamentLeaderboardViewIcon::PlayAward(std::vector<TokenAwardStep> steps) {
  constexpr int kFrames = 10;
  for (const TokenAwardStep& step : steps) {
    // Tested again for each step, since the routine has been suspended in between.
    if (tournamentFillBarIconImage == nullptr) break;
    // The icon pops as the bar starts to move.
    ISoundManager::Current().PlayAudioClip(SoundType::Tournament_MilestoneFill);
    Pop(iconButton ? &iconButton->gameObject() : nullptr, kPopScale);
    if (barShine) {
      ui::RectTransform* shine = barShine->rectTransform();
      // Stops a sweep left over from an earlier step, which would otherwise keep moving the shine
      // after it is put back at the left end.
      engine::anim::Kill(&barShine->gameObject());
      shine->anchoredPosition = {-kShineTravel, shine->anchoredPosition->y};
      barShine->gameObject().SetActive(true);
      engine::anim::MoveAnchoredTo(shine, {kShineTravel, shine->anchoredPosition->y},
                                   fillBarDuration);
    }
    // At least 1, so a step without a requirement cannot divide by zero.
    const float required = float(std::max(1, step.required));
    for (int i = 1; i <= kFrames; ++i) {
      co_await engine::Wait(fillBarDuration / kFrames);
      // The value is computed from the step's start each time, so no rounding error builds up.
      // With from 20, add 10 and required 50, the fifth of ten updates gives 25 / 50 = 0.5 and the
      // last 0.6.
      tournamentFillBarIconImage->fillAmount = std::clamp(
          (float(step.from) + float(step.add) * float(i) / kFrames) / required, 0.0f, 1.0f);
    }
    if (barShine) barShine->gameObject().SetActive(false);
    // An unfilled bar stays where the step left it and the next step starts without a pause.
    if (!step.fills) continue;
    ISoundManager::Current().PlayAudioClip(SoundType::Tournament_Milestone);
    // The parent is the track, so the background, the fill and the shine grow together.
    Pop(tournamentFillBarIconImage->gameObject().transform().parent()
            ? &tournamentFillBarIconImage->gameObject().transform().parent()->gameObject()
            : nullptr,
        kPopScale);
    // Only the entry bar opens the lock, and only if it is still showing. This branch waits 0.4 +
    // 0.1 s, the other one 0.3 s.
    if (step.entryBar && lockBg && lockBg->activeSelf()) {
      // The lock opens: it shrinks away, then hides.
      engine::anim::ScaleTo(&lockBg->transform(), 0.0f, kUnlockSeconds);
      co_await engine::Wait(kUnlockSeconds);
      lockBg->SetActive(false);
      // The scale is restored once the lock is hidden; otherwise the next SetLock(true, ...) would
      // show it at size zero.
      lockBg->transform().localScale = {1, 1, 1};
      co_await engine::Wait(0.1);
    } else {
      co_await engine::Wait(0.3);
    }
    ISoundManager::Current().PlayAudioClip(SoundType::Tournament_Milestone2);
    co_await engine::Wait(0.3);
    tournamentFillBarIconImage->fillAmount = 0;
    // Hides the lock again in case something showed it during the pause above.
    if (step.entryBar && lockBg) lockBg->SetActive(false);
  }
}

bool TournamentLeaderboardViewIcon::IsShown() const {
  // Reads the root's own flag, so an inactive parent does not make this false.
  return iconRoot != nullptr && iconRoot->activeSelf();
}

TournamentLeaderboardViewIcon* BuildTournamentLeaderboardViewIcon(engine::GameObject* row) {
  // Between the top bar and the board: the icon, its bar and its countdown.
  engine::GameObject* root = ui::CreateUiObject(row, "TournamentLeaderboardIcon", {220, 150});
  ui::PlaceOnCanvas(root, {540, 285});
  auto* icon = root->AddComponent<TournamentLeaderboardViewIcon>();
  icon->iconRoot = root;

  icon->iconButton = ui::CreateButton(root, "BtnTournamentLeaderboard", "", {kDiameter, kDiameter},
                                      kThemeColors[0]);
  icon->iconButton->GetComponent<ui::Image>()->sprite = ui::CircleSprite(96);
  icon->iconButton->GetComponent<ui::Image>()->type = engine::SpriteMode::Simple;
  ui::OffsetFromParent(icon->iconButton, {0, -22});
  // The picture is the button's own image, so SetProgressPanel's theme colour tints the button
  // itself.
  icon->tournamentIconImage = icon->iconButton->GetComponent<ui::Image>();
  ui::OffsetFromParent(TournamentIconLabel(&icon->iconButton->gameObject(), "Caption", "تورنومنت",
                                           22, {kDiameter - 12, 36}),
                       {0, -14});

  engine::GameObject* button = &icon->iconButton->gameObject();
  icon->lockBg = &Badge(button, "lockBg", kLock, {80, 32}, {0, 22})->gameObject();
  // The caption is a child of the lock and hides with it, while the rank text below hangs on the
  // button because the online and offline badges share it.
  TournamentIconLabel(icon->lockBg, "LockText", "قفل", 20, {76, 28});
  icon->offlineBG = &Badge(button, "offlineBG", kOffline, {80, 32}, {0, 22})->gameObject();
  icon->normalRankBg = &Badge(button, "normalRankBg", kOnline, {80, 32}, {0, 22})->gameObject();
  icon->rankText = TournamentIconLabel(button, "rankText", "?", 24, {76, 28});
  ui::OffsetFromParent(icon->rankText, {0, 22});
  icon->noticeDot = &Badge(button, "noticeDot", kNotif, {26, 26}, {40, -40})->gameObject();

  // Measured from the root's centre, the circle ends at y = 30 (-22 + 52), the bar covers 33 to 43
  // and the countdown text starts at 45, so moving one means moving the others.
  ui::Image* track = Badge(root, "FillBarTrack", kLock, kBarSize, {0, 38});
  icon->tournamentFillBarIconImage =
      ui::CreateImage(&track->gameObject(), "FillBar", kFill, kBarSize);
  icon->tournamentFillBarIconImage->type = engine::SpriteMode::Filled;
  icon->tournamentFillBarIconImage->fillAmount = 0;
  icon->tournamentFillBarIconImage->raycastTarget = false;
  icon->barShine = Badge(&track->gameObject(), "FillBarShine", kShine, {kShineWidth, kBarSize.y},
                         {-kShineTravel, 0});
  icon->barShine->gameObject().SetActive(false);

  icon->timerText = TournamentIconLabel(root, "timerText", "", 24, {220, 34});
  ui::OffsetFromParent(icon->timerText, {0, 62});

  // Puts the badges into a consistent state before the icon is first shown, since they are all
  // created active.
  icon->SetLock(true, false);
  root->SetActive(false);
  return icon;
}

}  // namespace game

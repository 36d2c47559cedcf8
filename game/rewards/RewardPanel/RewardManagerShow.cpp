// The reward panel's timed choreography: the show of each style, the skip,
// the auto-collect, the collect and the claim of every item, and the opening
// of the complex items one by one.

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Features/Board/IPawnController.h"
#include "game/core/Features/Event/IAlbumController.h"
#include "game/core/Features/Reward/IRewardManager.h"
#include "game/core/Features/Reward/RewardStyle.h"
#include "game/core/Features/Ui/IPanelManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroupItems.h"
#include "game/rewards/RewardPanel/RewardManager.h"
#include "game/rewards/RewardPanel/RewardManagerAlbumCard.h"
#include "game/rewards/RewardPanel/RewardManagerPawnLocked.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {
namespace {

using engine::Wait;
using rewarditem::PlayState;

// Null components are skipped, so a panel built without one of its parts can still play its show.
void ShowObject(engine::Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// Plays on track 0 each time, so a new animation takes the place of the one before it.
void Animate(engine::anim::SkeletonAnimation* skeleton, const char* animation, bool loop) {
  if (skeleton) skeleton->SetAnimation(0, animation, loop);
}

}  // namespace

// ---- the show ---------------------------------------------------------------------

engine::Routine RewardManager::ShowRewardsIE() {
  // The picture is set before the first wait, so the pawn panel never stands there with an old
  // pawn during the half second below.
  if (style == RewardStyle::Pawn && PawnPanel) {
    PawnPanel->SetActive(true);
    SetSpriteKey(pawnRewardImage, PawnSprite(pawnReward));
  }
  co_await Wait(0.5);
  co_await Intro();
  // A copy: the list stays as it is while the items show.
  const std::vector<ItemPtr> items = rewards;
  // Counts down as items are shown: three items give 3, 2, 1, which StepBeforeItem uses to choose
  // the album pack's animation.
  int remaining = static_cast<int>(items.size());
  for (const ItemPtr& item : items) {
    co_await StepBeforeItem(remaining);
    co_await item->Show(style);
    --remaining;
  }
  // From here a tap collects.
  showCoroutine.Reset();
  // Runs after the handle was reset, so a tap during the album finish goes to StartClaim rather
  // than to SkipShowing.
  co_await End();
  // A pawn reveal waits for a choice between equip and skip, so it is never collected on a timer.
  if (style != RewardStyle::Pawn && AutoRollRunning()) AutoCollect();
}

// Plays the opening of the current style and returns when the first item may appear. The waits are
// matched to the animations around them: a box takes 0.9 + 0.1 + 0.4 + 0.95 + 0.1 = 2.45 s, a
// chest 2.8 s, an album 1.6 s and a pawn 2.05 s. Changing one wait shifts every later pose and
// sound of that style.
engine::Routine RewardManager::Intro() {
  const int count = static_cast<int>(rewards.size());
  switch (style) {
    case RewardStyle::None:
      break;
    case RewardStyle::Box:
      ShowObject(boxSkeletonAnimation, true);
      // The looping idle gives the box a pose as soon as it becomes visible, before "enterClose"
      // takes over the same track.
      Animate(boxSkeletonAnimation, "idleFirst", true);
      FixRewardPanelLayoutParentActive(count);
      PlayState(boxAnimator, "idleUp");
      Animate(boxSkeletonAnimation, "enterClose", false);
      co_await Wait(0.9);
      Animate(boxSkeletonAnimation, "idleClose", true);
      co_await Wait(0.1);
      PlayState(boxAnimator, "drop");
      co_await Wait(0.4);
      PlayState(boxAnimator, "idleDown");
      Animate(boxSkeletonAnimation, "open", false);
      Play(SoundType::RewardPanel_Box_Open);
      co_await Wait(0.95);
      Animate(boxSkeletonAnimation, "idleOpen", true);
      co_await Wait(0.1);
      break;
    case RewardStyle::Album:
      ShowObject(albumPackSkeletons, true);
      Animate(albumPackSkeletons, "idle", true);
      FixRewardPanelLayoutParentActive(count);
      PlayState(albumCardAnimator, "idleUp");
      co_await Wait(0.4);
      PlayState(albumCardAnimator, "drop");
      // One card has its own opening; two or more share "openTwoCard".
      Animate(albumPackSkeletons, count > 1 ? "openTwoCard" : "openOneCard", false);
      Play(SoundType::Album_OpenPack);
      co_await Wait(1.1);
      PlayState(albumCardAnimator, "idleDown");
      co_await Wait(0.1);
      break;
    case RewardStyle::Chest:
      ShowObject(chestSkeletonAnimation, true);
      Animate(chestSkeletonAnimation, "idleFirst", true);
      FixRewardPanelLayoutParentActive(count);
      PlayState(chestAnimator, "idleUp");
      Animate(chestSkeletonAnimation, "enterClose", false);
      co_await Wait(0.9);
      Animate(chestSkeletonAnimation, "idleClose", true);
      co_await Wait(0.2);
      PlayState(chestAnimator, "drop");
      Animate(chestSkeletonAnimation, "open", false);
      Play(SoundType::RewardPanel_Chest_Open);
      co_await Wait(0.4);
      co_await Wait(0.5);
      Play(SoundType::RewardPanel_Chest_Pop);
      co_await Wait(0.7);
      PlayState(chestAnimator, "idleDown");
      Animate(chestSkeletonAnimation, "idleOpen", true);
      co_await Wait(0.1);
      break;
    case RewardStyle::Pawn:
      co_await Wait(0.6);
      co_await Wait(0.75);
      Play(SoundType::RewardPanel_Chest_Open);
      co_await Wait(0.6);
      co_await Wait(0.1);
      break;
  }
}

// Moves the container just before an item leaves it. Styles without a container return at once, so
// their items follow each other directly.
engine::Routine RewardManager::StepBeforeItem(int remaining) {
  switch (style) {
    case RewardStyle::Box:
      Animate(boxSkeletonAnimation, "item", false);
      co_await Wait(0.1);
      break;
    case RewardStyle::Chest:
      Animate(chestSkeletonAnimation, "item", false);
      co_await Wait(0.1);
      break;
    case RewardStyle::Album:
      // Chosen by the cards still to come, this one included. Five cards play the three-card popup
      // at 5, 4 and 3, then the two-card and the one-card popup.
      Animate(albumPackSkeletons,
              remaining > 2    ? "popupThreeCard"
              : remaining == 2 ? "popupTwoCard"
                               : "popupOneCard",
              false);
      Play(SoundType::Album_MoveUpCard);
      co_await engine::NextFrame();
      break;
    case RewardStyle::None:
    case RewardStyle::Pawn:
      break;
  }
}

// Brings the panel to its resting pose after the last item. SkipShowing reaches the same poses
// without the waits, so a change to one switch belongs in the other too.
engine::Routine RewardManager::End() {
  switch (style) {
    case RewardStyle::None:
      OfferCollect();
      break;
    case RewardStyle::Box:
      BoxEndPose();
      OfferCollect();
      break;
    case RewardStyle::Album:
      co_await FinishShowAlbumIe();
      OfferCollect();
      break;
    case RewardStyle::Chest:
      ChestEndPose();
      OfferCollect();
      break;
    // No OfferCollect here: PawnEndPose opens the bar with the equip and skip buttons instead.
    case RewardStyle::Pawn:
      PawnEndPose();
      break;
  }
}

// Reveals the album cards one after another, each waiting for the one before. Other items in the
// list fail the cast and are passed over. The loop walks a copy, because the routine is suspended
// between cards and the list may change meanwhile.
engine::Routine RewardManager::FinishShowAlbumIe() {
  co_await engine::NextFrame();
  const std::vector<ItemPtr> items = rewards;
  for (const ItemPtr& item : items)
    if (auto* card = dynamic_cast<RewardManagerAlbumCard*>(item.get()))
      co_await card->ShowInsideAlbum();
  // The big card is already hidden by the last reveal.
  AlbumEndPose();
}

void RewardManager::BoxEndPose() {
  Animate(boxSkeletonAnimation, "idleOpen", true);
  PlayState(boxAnimator, "close");
}

void RewardManager::ChestEndPose() {
  Animate(chestSkeletonAnimation, "idleOpen", true);
  PlayState(chestAnimator, "close");
}

// Swaps the usual collect buttons for the pawn's own, so that the reveal ends through
// PawnSkipButton or PawnClaimAndEquip.
void RewardManager::PawnEndPose() {
  PlayState(PawnPanelAnimator, "idleJustPawn");
  PlayState(botPanelWithClaimAndEquipButtonAnimator, "open");
  SetCollectButtonsInteractable(false);
  SetPawnButtonsInteractable(true);
}

void RewardManager::OfferCollect() {
  PlayState(botPanelWithClaimButtonAnimator, "open");
}

// ---- skip, auto-collect and collect -----------------------------------------------

void RewardManager::SkipShowing() {
  // Stopped before any pose is set; otherwise the show would go on and play its next states over
  // the end pose.
  showCoroutine.Stop();
  showCoroutine.Reset();
  switch (style) {
    case RewardStyle::None:
      OfferCollect();
      break;
    case RewardStyle::Box:
      BoxEndPose();
      OfferCollect();
      break;
    case RewardStyle::Album:
      AlbumEndPose();
      OfferCollect();
      break;
    case RewardStyle::Chest:
      ChestEndPose();
      OfferCollect();
      break;
    case RewardStyle::Pawn:
      PawnEndPose();
      break;
  }
  // Every item is brought to its shown state, including those whose turn had not come yet.
  for (const ItemPtr& item : rewards) item->InstantShow(style);
  if (style != RewardStyle::Pawn && AutoRollRunning()) AutoCollect();
}

void RewardManager::AutoCollect() {
  StartCoroutine(autoCollect, AutoCollectIE(kAutoCollectDuration));
}

// Fills the bar over `duration` seconds and then collects as a tap would. The bar stays empty for
// the first half second, so the whole wait is `duration` + 0.5 s.
engine::Routine RewardManager::AutoCollectIE(double duration) {
  if (autoCollectFillImage) {
    autoCollectFillImage->gameObject().SetActive(true);
    autoCollectFillImage->fillAmount = 0;
  }
  co_await Wait(0.5);
  const engine::Clock& clock = engine().clock();
  const double start = clock.time();
  while (clock.time() - start < duration) {
    // The fill is the share of time gone by: 1 s into a duration of 4 s gives 0.25.
    if (autoCollectFillImage)
      autoCollectFillImage->fillAmount =
          static_cast<float>(std::clamp((clock.time() - start) / duration, 0.0, 1.0));
    co_await engine::NextFrame();
  }
  if (autoCollectFillImage) autoCollectFillImage->gameObject().SetActive(false);
  // Disabled before the claim starts, so a late tap cannot start a second one.
  SetCollectButtonsInteractable(false);
  StartClaim();
}

void RewardManager::ButtonClick() {
  // Taps are dropped while the panel is hidden, closing or already claiming.
  if (!IsShown() || IsClosing() || claimCoroutine.IsRunning()) return;
  const bool showing = showCoroutine.IsRunning();
  // A pawn reveal is left by its own buttons.
  if (style == RewardStyle::Pawn && !showing) return;
  if (showing) {
    SkipShowing();
    return;
  }
  // Without this stop the timer would run out during the claim and call StartClaim again.
  autoCollect.Stop();
  if (autoCollectFillImage) autoCollectFillImage->gameObject().SetActive(false);
  SetCollectButtonsInteractable(false);
  StartClaim();
}

// Leaves the pawn reveal without changing the active pawn; the claim itself is the same as with
// equip.
void RewardManager::PawnSkipButton() {
  if (!IsShown() || claimCoroutine.IsRunning()) return;
  SetPawnButtonsInteractable(false);
  StartClaim();
}

void RewardManager::PawnClaimAndEquip() {
  if (!IsShown() || claimCoroutine.IsRunning()) return;
  GameManager* hub = GameManager::instance();
  // The choice is stored right away, while the change on the board waits until all panels are
  // closed.
  if (hub && hub->pawnController) hub->pawnController->ChangeActivePawn(pawnReward);
  SetPawnButtonsInteractable(false);
  StartClaim();
  if (hub && hub->panelManager) {
    hub->panelManager->AddOnAllPanelsClosedAction([] {
      // The manager is fetched again because this runs later, when the one seen above may be gone.
      GameManager* live = GameManager::instance();
      if (live && live->pawnController) live->pawnController->ChangePawnIE(true);
    });
  }
}

// ---- the claim --------------------------------------------------------------------

void RewardManager::StartClaim() {
  if (showRoutine_.IsRunning()) {
    // A collect during the album finish: the finish jumps to its end pose, so
    // it neither shows cards being collected nor offers the collect again.
    showRoutine_.Stop();
    if (style == RewardStyle::Album) {
      for (const ItemPtr& item : rewards) item->InstantShow(style);
      AlbumEndPose();
    }
  }
  // The claim runs under its own handle, so it goes on after the auto-collect routine that may
  // have started it has ended.
  StartCoroutine(claimCoroutine, ClaimRewardsIE());
}

// Puts the album style in its final pose from any point of the show. It is reached from the normal
// finish, from a skip and from a collect during the finish, so it must not depend on how far the
// reveal got.
void RewardManager::AlbumEndPose() {
  if (cardRewardInScene) cardRewardInScene->gameObject().SetActive(false);
  GameManager* hub = GameManager::instance();
  // The mark shows just when an album controller exists and reports an active chest reward.
  if (chestNotificationIcon)
    chestNotificationIcon->SetActive(hub && hub->albumController &&
                                     hub->albumController->ChestRewardActive());
  if (cardChest) cardChest->SetActive(true);
  PlayState(CardChestAnimator, "open");
  PlayState(albumCardAnimator, "close");
}

// Collects the simple items strictly in order, each claim finishing before the next begins.
// Afterwards it either opens the first complex item or, when none is left, closes the panel.
engine::Routine RewardManager::ClaimRewardsIE() {
  PlayState(botPanelWithClaimButtonAnimator, "close");
  while (!rewards.empty()) {
    // Held while its routine runs: the list loses it only afterwards.
    const ItemPtr item = rewards.front();
    co_await item->Claim();
    // Checked again because the list may have changed during the wait; erasing blindly could drop
    // an item that was never claimed.
    if (!rewards.empty() && rewards.front() == item) rewards.erase(rewards.begin());
  }
  claimCoroutine.Reset();
  if (style == RewardStyle::Pawn) {
    PlayState(botPanelWithClaimAndEquipButtonAnimator, "close");
  } else if (style == RewardStyle::Album) {
    co_await FinishClaimAlbumIE();
  }
  if (!complexRewards.empty()) {
    co_await Wait(0.2);
    // The local pointer keeps the item alive once it has left the list, and Open then finds just
    // the items still waiting behind it.
    const ComplexItemPtr next = complexRewards.front();
    complexRewards.erase(complexRewards.begin());
    next->Open();
  } else {
    ClosePanel();
  }
}

engine::Routine RewardManager::FinishClaimAlbumIE() {
  SetAlbumPackSkin("null");
  if (albumPackSkeletons) albumPackSkeletons->SetAnimation(0, "idle", true);
  PlayState(CardChestAnimator, "close");
  // Gives the animator a frame to enter "close", so the length read next belongs to that state.
  co_await engine::NextFrame();
  co_await Wait(rewarditem::CurrentStateLength(CardChestAnimator));
}

}  // namespace game

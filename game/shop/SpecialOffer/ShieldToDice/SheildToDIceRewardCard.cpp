/*
 * Draws one step of the ladder and animates its change from locked to reached to claimed. SetCard
 * puts the card straight into the look that matches its flags and then fills the reward widgets
 * through SetUpReward. ArriveReward plays the move to a new look over time, and ClaimReward and
 * UnlcokCard make the later small changes. The flags stored by SetCard decide how ClickOnItem
 * answers a tap.
 */
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDIceRewardCard.h"

#include <algorithm>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/AlbumPackDataSO.h"
#include "game/shop/SpecialOffer/MixedOffer/AlbumInfoPanel.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferItems.h"

namespace game {

void SheildToDIceRewardCard::Play(const std::string& state) {
  // Stored before the null check, so State() reports the last request even on a card without an
  // animator.
  state_ = state;
  if (cardAnimator != nullptr) cardAnimator->Play(state, 0.0f);
}

void SheildToDIceRewardCard::ShowLock(bool show) {
  if (lockAnimation != nullptr) lockAnimation->gameObject().SetActive(show);
}

bool SheildToDIceRewardCard::LockShown() const {
  return lockAnimation != nullptr && lockAnimation->gameObject().activeSelf();
}

void SheildToDIceRewardCard::SetCard(bool isClaimed, bool hasBought, bool arrived, bool isNext,
                                     const ShieldToDiceRowData& row,
                                     const std::vector<config::RewardItems>& items,
                                     const std::string& SheildNeedToUnlockString,
                                     float fillImagePrecent, const ItemFactory& factory) {
  if (SheildNeedToUnlock != nullptr) SheildNeedToUnlock->SetText(SheildNeedToUnlockString);
  hasBoughtTheOffer = hasBought;
  isNextReward = false;
  if (claimedImage != nullptr) claimedImage->SetActive(false);
  // A reached step ignores fillImagePrecent: both its bar and its segment are full. It also takes
  // no taps, since ClickOnItem plays the locked looks.
  if (arrived) {
    if (clickOnItemButton != nullptr) clickOnItemButton->SetInteractable(false);
    if (fillImage != nullptr) fillImage->fillAmount = 1;
    if (stepFillImage != nullptr) stepFillImage->fillAmount = 1;
    // The claimed mark needs the purchase as well as the claim; a reached step without both waits
    // in the getting-reward look.
    if (hasBought && isClaimed) {
      if (claimedImage != nullptr) claimedImage->SetActive(true);
      Play("idleReceived");
    } else {
      Play("idleGettingReward");
    }
    // The lock follows the purchase alone, so a step can be reached and still show its lock.
    ShowLock(!hasBought);
  } else {
    if (clickOnItemButton != nullptr) clickOnItemButton->SetInteractable(true);
    if (isNext) {
      isNextReward = true;
      // Just the next step shows partial progress; steps beyond it stay at 0.
      if (fillImage != nullptr) fillImage->fillAmount = fillImagePrecent;
      Play("idleNextReward");
    } else {
      if (fillImage != nullptr) fillImage->fillAmount = 0;
      Play("idleLock");
    }
    if (stepFillImage != nullptr) stepFillImage->fillAmount = 0;
    ShowLock(!hasBought);
  }
  SetUpReward(items, row, factory);
}

void SheildToDIceRewardCard::SetUpReward(const std::vector<config::RewardItems>& items,
                                         const ShieldToDiceRowData& row,
                                         const ItemFactory& factory) {
  // Widgets are made on the first call and reused later. Without the empty check, each refresh
  // would add another set to the row.
  if (rewards.empty() && factory && rewardTransform != nullptr)
    for (config::RewardItems kind : items) rewards.push_back(factory(rewardTransform, kind));
  const config::AlbumPackDataSO* packs =
      DataManager::Instance() != nullptr ? DataManager::Instance()->albumPackDataSO : nullptr;
  // Stops at the shorter list, so a row with fewer rewards than widgets is not read past its end.
  for (std::size_t i = 0; i < rewards.size() && i < row.rewards.size(); ++i) {
    MixedOfferItems* item = rewards[i];
    if (item == nullptr) continue;
    const ShieldToDiceRowRewardData& reward = row.rewards[i];
    if (reward.rewardItem == config::RewardItems::Album) {
      // For an album the amount string holds the album type, not a count. Text that does not start
      // with a number gives type 0.
      const int type = std::atoi(reward.RewardItemAmount.c_str());
      item->SetAmount(type, packs != nullptr ? packs->GetAlbumInfo(type)
                                             : config::AlbumPackDataSO{}.GetAlbumInfo(type));
      WireAlbumInfoButton(*item, type);
    } else {
      item->SetAmount(reward.RewardItemAmount);
    }
  }
}

engine::Routine SheildToDIceRewardCard::ArriveReward(float fillAmount) {
  // The fill starts from what the bar shows now, so it does not jump back. From 0.2 to 1, after
  // 0.1 of the 0.4 seconds the bar stands at 0.2 + 0.8 * 0.25 = 0.4.
  const float from = fillImage != nullptr ? fillImage->fillAmount : 0;
  double elapsed = 0;
  constexpr double kFill = 0.4;
  while (elapsed < kFill) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    if (fillImage != nullptr)
      fillImage->fillAmount = from + (fillAmount - from) * float(std::min(1.0, elapsed / kFill));
  }
  if (fillImage != nullptr) fillImage->fillAmount = fillAmount;
  // Below 1 the step is not reached yet: the card becomes the next one, its segment stays empty
  // and the routine ends here. At 1 it goes on to fill the segment and play the reward, about 0.95
  // seconds in all.
  if (fillAmount < 1) {
    Play("idleNextReward");
    if (stepFillImage != nullptr) stepFillImage->fillAmount = 0;
    co_await engine::Wait(0.1);
    co_return;
  }
  if (clickOnItemButton != nullptr) clickOnItemButton->SetInteractable(false);
  constexpr double kStep = 0.2;
  elapsed = 0;
  while (elapsed < kStep) {
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
    if (stepFillImage != nullptr)
      stepFillImage->fillAmount = fillAmount * float(std::min(1.0, elapsed / kStep));
  }
  Play("gettingReward");
  co_await engine::Wait(0.35);
}

// Gives the same look as SetCard does for a step that is reached, bought and claimed, so a later
// refresh changes nothing visible.
void SheildToDIceRewardCard::ClaimReward() {
  if (claimedImage != nullptr) claimedImage->SetActive(true);
  Play("idleReceived");
}

void SheildToDIceRewardCard::UnlcokCard() {
  ShowLock(false);
}

void SheildToDIceRewardCard::ClickOnItem() {
  Play(isNextReward ? "clickLockNextReward" : "clickLock");
  if (hasBoughtTheOffer || lockAnimation == nullptr) return;
  // Plays the lock's reaction once, then queues the looping idle behind it so the lock does not
  // freeze on its last frame.
  lockAnimation->SetAnimation(0, "lock", false);
  lockAnimation->AddAnimation(0, "idle", true);
}

}  // namespace game

/*
 * Takes the dice item through its life in the panel: SetParent makes the row view, Show or
 * InstantShow puts the amount on it, and Claim closes it, grants the dice and reports the grant.
 */
#include "game/rewards/RewardPanel/RewardManagerDice.h"

#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"

namespace game {

void RewardManagerDice::SetParent(RewardItemsLayoutGroup* row) {
  diceRewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->diceRewardItem) : nullptr;
  if (view == nullptr) return;
  diceGo = &view->gameObject();
  diceRewardText = view->rewardText;
  diceAnimator = view->rewardAnimator;
  diceGo->SetActive(true);
}

engine::Routine RewardManagerDice::Show(RewardStyle style) {
  co_await rewarditem::Show(diceGo, diceAnimator, diceRewardText, AmountText(), style);
}

void RewardManagerDice::InstantShow(RewardStyle /*style*/) {
  rewarditem::InstantShow(diceAnimator, diceRewardText, AmountText());
}

engine::Routine RewardManagerDice::Claim() {
  rewarditem::PlayState(diceAnimator, "close");
  co_await engine::Wait(kClaimDelay);
  if (reward) {
    reward->Claim({{claimkeys::kFrom, diceGo ? &diceGo->transform() : nullptr},
                   {claimkeys::kApplyMultiplier, false}});
  }
  // No wait lies between the grant and this report, so no frame passes with the dice paid and the
  // item unreported.
  NotifyGranted();
  // Makes the whole claim last 0.15 + 0.9 = 1.05 s.
  co_await engine::Wait(kAfterClaim);
}

}  // namespace game

/*
 * Shows the cash item and pays it into the wallet. SetParent makes the row view, Show or
 * InstantShow writes the amount on it, and Claim closes it, pays and reports.
 */
#include "game/rewards/RewardPanel/RewardManagerMoney.h"

#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"

namespace game {

bool RewardManagerMoney::IsValid() const {
  return reward != nullptr && reward->GetAmount() != 0;
}

std::string RewardManagerMoney::AmountText() const {
  // A missing reward reads as 0, so the text can be built without one.
  return CurrencyManager::GetDigitWithSpecialChar(reward ? reward->GetAmount() : 0, ",");
}

void RewardManagerMoney::SetParent(RewardItemsLayoutGroup* row) {
  moneyRewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->moenyRewardItem) : nullptr;
  if (view == nullptr) return;
  moneyGo = &view->gameObject();
  moneyRewardText = view->rewardText;
  moneyAnimator = view->rewardAnimator;
  moneyGo->SetActive(true);
}

engine::Routine RewardManagerMoney::Show(RewardStyle style) {
  co_await rewarditem::Show(moneyGo, moneyAnimator, moneyRewardText, AmountText(), style);
}

void RewardManagerMoney::InstantShow(RewardStyle /*style*/) {
  rewarditem::InstantShow(moneyAnimator, moneyRewardText, AmountText());
}

engine::Routine RewardManagerMoney::Claim() {
  rewarditem::PlayState(moneyAnimator, "close");
  co_await engine::Wait(kClaimDelay);
  if (reward) {
    // The text shows GetAmount as it is, so the multiplier is turned off here; with it on, the sum
    // paid could differ from the sum shown.
    reward->Claim({{claimkeys::kFrom, moneyGo ? &moneyGo->transform() : nullptr},
                   {claimkeys::kIsTileMoney, false},
                   {claimkeys::kApplyMultiplier, false}});
  }
  // The claim ends with the report, with no wait after it as the dice and crowns have, so the next
  // item can start at once.
  NotifyGranted();
}

}  // namespace game

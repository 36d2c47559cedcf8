/*
 * Shows the crowns of a premium contest in a row and plays their collection. Claim closes the row
 * view, claims the reward, sends the crowns on their flight through the currency manager and then
 * reports the grant. The flight starts at the row view, so that view has to be there still when
 * the claim runs.
 */
#include "game/rewards/RewardPanel/RewardManagerLiveOps.h"

#include "game/core/Features/Tournament/ITournamentPremiumController.h"
#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Currency/ICurrencyView.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

bool RewardManagerLiveOps::IsValid() const {
  // A negative amount would show as a loss of crowns; only a real grant counts.
  return reward != nullptr && reward->IsActive() && reward->amount > 0;
}

void RewardManagerLiveOps::SetParent(RewardItemsLayoutGroup* row) {
  rewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->liveOpsRewardItem) : nullptr;
  if (view == nullptr) return;
  rewardGo = &view->gameObject();
  rewardText = view->rewardText;
  rewardAnimator = view->rewardAnimator;
  rewardIcon = view->rewardImage;
  // Only a Premium reward brings its own sprite; for other types the icon stays as the row's view
  // came.
  if (reward && reward->rewardType == config::LiveOpsRewardType::Premium)
    SetSpriteKey(rewardIcon, reward->GetSprite());
  rewardGo->SetActive(true);
}

engine::Routine RewardManagerLiveOps::Show(RewardStyle style) {
  co_await rewarditem::Show(rewardGo, rewardAnimator, rewardText, AmountText(), style);
}

void RewardManagerLiveOps::InstantShow(RewardStyle /*style*/) {
  rewarditem::InstantShow(rewardAnimator, rewardText, AmountText());
}

engine::Routine RewardManagerLiveOps::Claim() {
  rewarditem::PlayState(rewardAnimator, "close");
  co_await engine::Wait(kClaimDelay);
  if (reward) {
    reward->Claim({{claimkeys::kFrom, rewardGo ? &rewardGo->transform() : nullptr},
                   {claimkeys::kApplyMultiplier, false}});
    GameManager* hub = GameManager::instance();
    // Without the hub or its currency manager only the flight is left out: the claim above has
    // been made and the report below still follows.
    if (hub && hub->currencyManager) {
      // The token look comes from the contest controller; when there is none, a default-made
      // template goes along instead.
      ICurrencyView::ItemTemplate token = hub->tournamentPremiumController
                                              ? hub->tournamentPremiumController->GetCurrencyToken()
                                              : ICurrencyView::ItemTemplate{};
      hub->currencyManager->AddTournamentPremiumToken(
          reward->amount, rewarditem::ViewPosition(rewardGo),
          IUiBoardView::Current().tournamentPremiumIcon(), token, nullptr);
    }
  }
  // Stands outside the check for a reward, so the item is reported in either case and the claim
  // always runs to its end.
  NotifyGranted();
  co_await engine::Wait(kAfterClaim);
}

}  // namespace game

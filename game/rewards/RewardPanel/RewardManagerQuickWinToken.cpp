/*
 * Shows a number of quick-win tokens as a row item and, on collect, passes that number to the
 * currency manager. SetParent builds the view and stores the object, text and animator that the
 * show and claim steps use. The count comes straight from tokenAmount, so there is no reward
 * object to claim.
 */
#include "game/rewards/RewardPanel/RewardManagerQuickWinToken.h"

#include "game/core/Features/Ui/IUiBoardView.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/RewardItemShow.h"
#include "game/rewards/RewardPanel/RewardItemsLayoutGroup.h"

namespace game {

void RewardManagerQuickWinToken::SetParent(RewardItemsLayoutGroup* row) {
  quickWinTokenRewardItemsLayoutGroup = row;
  auto* view = row ? row->InstantiteItem(row->quickWinRewardItem) : nullptr;
  if (view == nullptr) return;
  quickWinTokenGo = &view->gameObject();
  quickWinTokenRewardText = view->rewardText;
  quickWinTokenAnimator = view->rewardAnimator;
  quickWinTokenGo->SetActive(true);
}

engine::Routine RewardManagerQuickWinToken::Show(RewardStyle style) {
  co_await rewarditem::Show(quickWinTokenGo, quickWinTokenAnimator, quickWinTokenRewardText,
                            std::to_string(tokenAmount), style);
}

void RewardManagerQuickWinToken::InstantShow(RewardStyle /*style*/) {
  rewarditem::InstantShow(quickWinTokenAnimator, quickWinTokenRewardText,
                          std::to_string(tokenAmount));
}

engine::Routine RewardManagerQuickWinToken::Claim() {
  rewarditem::PlayState(quickWinTokenAnimator, "close");
  co_await engine::Wait(kClaimDelay);
  GameManager* hub = GameManager::instance();
  if (hub && hub->currencyManager) {
    // The start position is read from the item's own object and the target from the board's
    // quick-win bar, so both must still exist here.
    hub->currencyManager->AddQuickWinToken(tokenAmount, rewarditem::ViewPosition(quickWinTokenGo),
                                           IUiBoardView::Current().quickWinBarToken(), nullptr);
  }
  NotifyGranted();
  // With the first wait this makes a claim last 1.0 s, which holds back the next item in the
  // panel's claim loop.
  co_await engine::Wait(kAfterClaim);
}

}  // namespace game

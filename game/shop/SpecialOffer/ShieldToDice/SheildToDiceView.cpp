/*
 * Runs the ladder panel: it builds the step cards once, refreshes them from row data, and plays
 * arrivals, claims and the extra dice as routines. SetPanel is the entry point and has to come
 * first, because the arrival, scroll and claim methods work on the cards it creates.
 * ShowWherePlayerArrived then fills the newly reached cards in turn while a separate routine
 * scrolls to them. Buttons locked during a routine are unlocked again by SetPanel.
 */
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDiceView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/shop/SpecialOffer/ShieldToDice/SheildToDIceRewardCard.h"

namespace game {

namespace {

// Used when no itemTemplate is set. The card gets null widgets, which SetUpReward skips, so its
// threshold and progress still show.
MixedOfferItems* NoItem(engine::GameObject*, config::RewardItems) {
  return nullptr;
}

}  // namespace

void SheildToDiceView::Start() {
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { ClosePanel(); });
  if (BlackBgButton != nullptr) BlackBgButton->onClick.AddListener([this] { ClosePanel(); });
}

void SheildToDiceView::SetPanel(const std::vector<ShieldToDiceRowData>& itemsData, bool hasBuy,
                                bool hasRewardToClaim, int price,
                                const std::string& claimTextString,
                                const std::string& extraDiceString, const std::string& totallDice,
                                std::function<void()> buyAction,
                                std::function<void()> ClaimAction) {
  // The two branches undo each other's widgets, so the panel can be refreshed in either state.
  // Among the buy button, the claim button and the no-reward text, one is switched on and the
  // other two off.
  if (hasBuy) {
    if (extraDiceAnimator != nullptr) extraDiceAnimator->gameObject().SetActive(false);
    if (buyButton != nullptr) buyButton->gameObject().SetActive(false);
    HideCrownBadge(tournamentPremiumReward);
    if (claimButton != nullptr) claimButton->gameObject().SetActive(hasRewardToClaim);
    if (dontHaveRewardText != nullptr) dontHaveRewardText->SetActive(!hasRewardToClaim);
    if (hasRewardToClaim) {
      if (claimText != nullptr) claimText->SetText(claimTextString);
      // Replacing instead of adding keeps a single action on the button however often the panel is
      // refreshed.
      if (claimButton != nullptr) claimButton->onClick.ReplaceListeners(std::move(ClaimAction));
    }
  } else {
    if (dontHaveRewardText != nullptr) dontHaveRewardText->SetActive(false);
    if (claimButton != nullptr) claimButton->gameObject().SetActive(false);
    if (buyButton != nullptr) buyButton->gameObject().SetActive(true);
    if (BuyPrice != nullptr) BuyPrice->SetText(std::to_string(price));
    ShowCrownBadgeForPrice(tournamentPremiumReward, price);
    if (buyButton != nullptr) buyButton->onClick.ReplaceListeners(std::move(buyAction));
    if (extraDiceAnimator != nullptr) extraDiceAnimator->gameObject().SetActive(true);
    if (extraDiceCount != nullptr) extraDiceCount->SetText(extraDiceString);
  }

  // The cards are built once: every step but the last on a template card,
  // the last on the big card; the first step sits at the bottom.
  if (sheildToDiceRewardsItems.empty() && itemsParents != nullptr && !itemsData.empty()) {
    // Five rows give template cards 0 to 3, and the big card becomes the fifth. A single row gives
    // the big card alone.
    for (std::size_t i = 0; i + 1 < itemsData.size(); ++i)
      if (cardTemplate)
        sheildToDiceRewardsItems.push_back(
            cardTemplate(itemsParents, "ShieldToDiceCard" + std::to_string(i)));
    if (bigRewardItem) sheildToDiceRewardsItems.push_back(bigRewardItem(itemsParents));
  }

  // Despite its name this ends up as the index of the row marked isNext, and stays 0 when no row
  // is marked.
  lastClaimed = 0;
  const int cards = int(sheildToDiceRewardsItems.size());
  // Bounded by both lists: the cards are kept from the first build, while a later call may bring a
  // different number of rows.
  for (int i = 0; i < int(itemsData.size()) && i < cards; ++i) {
    SheildToDIceRewardCard* card = sheildToDiceRewardsItems[std::size_t(i)];
    if (card == nullptr) continue;
    const ShieldToDiceRowData& row = itemsData[std::size_t(i)];
    std::vector<config::RewardItems> kinds;
    for (const ShieldToDiceRowRewardData& reward : row.rewards) kinds.push_back(reward.rewardItem);
    card->SetCard(row.claimed, hasBuy, row.arrived, row.isNext, row, kinds, row.shieldNeeded,
                  row.fillAmount,
                  itemTemplate ? SheildToDIceRewardCard::ItemFactory(itemTemplate)
                               : SheildToDIceRewardCard::ItemFactory(NoItem));
    if (row.isNext) lastClaimed = i;
  }
  if (totallRewardDice != nullptr) totallRewardDice->SetText(totallDice);
  if (scrollBar != nullptr)
    scrollBar->SetVerticalNormalizedPosition(lastClaimed <= 0 ? 0
                                                              : ScrollPosition(lastClaimed, cards));
  // Undoes the locks left by ExtraDiceIE and by an arrival, so a refreshed panel can be closed and
  // claimed from again.
  SetCloseInteractable(true);
  if (claimButton != nullptr) claimButton->SetInteractable(true);
}

// With six cards the span is 4: card 2 sits at 0.5, card 4 at 1, and card 5 would give 1.25 but is
// clamped to 1.
float SheildToDiceView::ScrollPosition(int index, int cards) {
  // Card i of n sits at i / (n - 2): the last two share the top. Fewer than
  // three cards have no such span, so they scroll from one end to the other.
  const int span = std::max(1, cards - 2);
  return std::clamp(float(index) / float(span), 0.0f, 1.0f);
}

void SheildToDiceView::SetCloseInteractable(bool interactable) {
  if (closeButton != nullptr) closeButton->SetInteractable(interactable);
  if (BlackBgButton != nullptr) BlackBgButton->SetInteractable(interactable);
}

void SheildToDiceView::ShowWherePlayerArrived(int lastArrivedIndex, int newArriveIndex,
                                              float fillAmountNextArrive) {
  StartCoroutine(arrivalRoutine, ArrivalIE(lastArrivedIndex, newArriveIndex, fillAmountNextArrive));
}

// ArrivalIE turns the claim button off at its start and on at its end. Stopping it midway would
// leave the button dead, so it is turned on here.
void SheildToDiceView::StopArrival() {
  arrivalRoutine.Stop();
  scrollRoutine.Stop();
  if (claimButton != nullptr) claimButton->SetInteractable(true);
}

engine::Routine SheildToDiceView::ArrivalIE(int lastArrivedIndex, int newArriveIndex, float fill) {
  if (claimButton != nullptr) claimButton->SetInteractable(false);
  const int cards = int(sheildToDiceRewardsItems.size());
  // True when the last card was already the arrival shown before. The fills of the lower cards are
  // then not replayed; the view scrolls up and just the last card animates.
  const bool atTheTop = lastArrivedIndex == newArriveIndex && newArriveIndex == cards - 1;
  // The range 0..cards - 2; a ladder of one card keeps to that card.
  const int top = std::max(0, cards - 2);
  // Both ends stop one short of the last card, because that card is handled after the loop as card
  // to + 1.
  const int from = std::clamp(lastArrivedIndex, 0, top);
  const int to = std::clamp(newArriveIndex, 0, top);
  auto card = [&](int i) -> SheildToDIceRewardCard* {
    return i >= 0 && i < cards ? sheildToDiceRewardsItems[std::size_t(i)] : nullptr;
  };
  if (atTheTop) {
    ScrollToIndex(from);
  } else {
    // Each card is awaited, so they fill one after another. Going from 1 to 3 in a ladder of six
    // fills cards 1, 2 and 3 completely, then card 4 up to the given fill. The scroll runs in its
    // own routine beside the fill.
    for (int i = from; i <= to; ++i) {
      ScrollToIndex(i);
      if (SheildToDIceRewardCard* c = card(i)) co_await c->ArriveReward(1);
    }
  }
  // In a ladder of one card to + 1 is out of range, the lookup gives null and this step is
  // skipped.
  if (SheildToDIceRewardCard* next = card(to + 1)) co_await next->ArriveReward(fill);
  if (claimButton != nullptr) claimButton->SetInteractable(true);
}

void SheildToDiceView::ScrollToIndex(int index) {
  if (index < 0 || index >= int(sheildToDiceRewardsItems.size())) return;
  StartCoroutine(scrollRoutine, SmoothScrollTo(index, kScrollSeconds));
}

engine::Routine SheildToDiceView::SmoothScrollTo(int index, double duration) {
  co_await engine::NextFrame();
  if (scrollBar == nullptr) co_return;
  // Read after the first frame wait, so the movement starts from where the list stands at that
  // moment.
  const float from = scrollBar->verticalNormalizedPosition();
  const float target = ScrollPosition(index, int(sheildToDiceRewardsItems.size()));
  double elapsed = 0;
  while (elapsed < duration) {
    scrollBar->SetVerticalNormalizedPosition(from + (target - from) * float(elapsed / duration));
    co_await engine::NextFrame();
    elapsed += engine().clock().deltaTime();
  }
  // The loop ends once the time is up without drawing the last position, so the exact target is
  // set here. A duration of 0 comes straight to this line.
  scrollBar->SetVerticalNormalizedPosition(target);
}

// The range leaves out newClaimedIndex: from 2 to 5 it marks cards 2, 3 and 4. A negative start
// counts as 0. Afterwards the no-reward text takes the claim button's place.
void SheildToDiceView::ClaimReward(int lastClaimedIndex, int newClaimedIndex) {
  for (int i = std::max(0, lastClaimedIndex);
       i < newClaimedIndex && i < int(sheildToDiceRewardsItems.size()); ++i)
    if (SheildToDIceRewardCard* c = sheildToDiceRewardsItems[std::size_t(i)]) c->ClaimReward();
  if (claimButton != nullptr) claimButton->gameObject().SetActive(false);
  if (dontHaveRewardText != nullptr) dontHaveRewardText->SetActive(true);
}

void SheildToDiceView::GetExtraDice(std::function<void()> doAfter) {
  StartCoroutine(extraDiceRoutine, ExtraDiceIE(std::move(doAfter)));
}

engine::Routine SheildToDiceView::ExtraDiceIE(std::function<void()> doAfter) {
  // Closing is blocked while the dice animation plays. It stays blocked after the callback until
  // SetPanel or SetCloseInteractable allows it again.
  SetCloseInteractable(false);
  if (extraDiceAnimator != nullptr) extraDiceAnimator->Play("open", 0.0f);
  co_await engine::Wait(kExtraDiceSeconds);
  if (doAfter) doAfter();
}

void SheildToDiceView::SetTimer(const std::string& text) {
  if (timerText != nullptr) timerText->SetText(text);
}

}  // namespace game

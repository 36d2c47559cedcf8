/*
 * Fills and animates the piggy bank panel from values its caller passes in. SetPanelPiggyBank sets
 * isFull, and StartAnimation reads it to pick the full or empty opening and idle, so the panel has
 * to be filled before it opens to show the right one. BreakPiggyAnimation locks the buttons, plays
 * the break and runs the caller's callback after a fixed time. A null widget is skipped.
 */
#include "game/shop/SpecialOffer/PiggyBank/PiggyBankView.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/shop/Shop/ShopManager.h"
#include "sdk/Vevivediv/Vevivediv.h"

namespace game {

void PiggyBankView::Start() {
  OnOpen = [this] { StartCoroutine(startAnimation, StartAnimation()); };
  OnClose = [] { Vevivediv::SendNavigationEvent("Close", "PiggyBank"); };
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { ClosePanel(); });
}

// isFull is read anew after each wait, so a SetPanelPiggyBank call in between can still change the
// idle. The looping idle begins 1.15 seconds after the start: 0.25 plus 0.9.
engine::Routine PiggyBankView::StartAnimation() {
  co_await engine::Wait(0.25);
  if (piggySkeleton == nullptr) co_return;
  piggySkeleton->SetAnimation(0, isFull ? "OpenFull" : "OpenEmpty", false);
  co_await engine::Wait(0.9);
  piggySkeleton->SetAnimation(0, isFull ? "IdleFull" : "IdleEmpty", true);
}

void PiggyBankView::SetPanelPiggyBank(int currentDices, int totallDice, int buyCount,
                                      int availableBuyCount, bool isPurchasable, int price,
                                      std::function<void()> buyButtonAction) {
  // Reaching the capacity counts as full: 50 dice of 50 give true, 49 of 50 give false.
  isFull = currentDices >= totallDice;
  if (descriptionFull != nullptr) descriptionFull->SetActive(isFull);
  if (descriptionNotFull != nullptr) descriptionNotFull->SetActive(!isFull);
  if (diceCountText != nullptr) diceCountText->SetText(std::to_string(currentDices));
  if (TotallDiceCountText != nullptr)
    TotallDiceCountText->SetText("/" + std::to_string(totallDice));
  UpdateAvailablePurchaseCount(buyCount, availableBuyCount);
  if (activeBuyButton != nullptr) activeBuyButton->gameObject().SetActive(isPurchasable);
  if (disableButton != nullptr) disableButton->gameObject().SetActive(!isPurchasable);
  if (isPurchasable) {
    if (buyButtonText != nullptr) buyButtonText->SetText(std::to_string(price) + kToman);
    ShowCrownBadgeForPrice(tournamentPremiumReward, price);
    if (activeBuyButton != nullptr) {
      // The panel can be filled more than once. Without this removal the earlier actions would
      // stay on the button and one tap would run them all.
      activeBuyButton->onClick.RemoveAllListeners();
      activeBuyButton->onClick.AddListener(std::move(buyButtonAction));
    }
  } else {
    HideCrownBadge(tournamentPremiumReward);
  }
}

// With 1 purchase made out of 3 the text starts with 3/2: the limit first, then what is left.
std::string PiggyBankView::AvailableText(int buyCount, int availableBuyCount) {
  return std::to_string(availableBuyCount) + "/" + std::to_string(availableBuyCount - buyCount) +
         kAvailable;
}

void PiggyBankView::UpdateAvailablePurchaseCount(int buyCount, int availableBuyCount) {
  if (availableBuyCountText != nullptr)
    availableBuyCountText->SetText(AvailableText(buyCount, availableBuyCount));
}

void PiggyBankView::SetControlsInteractable(bool interactable) {
  for (engine::ui::Button* b : {activeBuyButton, closeButton, infoButton})
    if (b != nullptr) b->SetInteractable(interactable);
}

void PiggyBankView::BreakPiggyAnimation(bool full, std::function<void()> doAfter) {
  // Turned off first, so taps on the buttons do nothing during the break. Neither this method nor
  // BreakIE turns them back on.
  SetControlsInteractable(false);
  if (piggySkeleton != nullptr)
    piggySkeleton->SetAnimation(0, full ? "BreakingFull" : "BreakingEmpty", false);
  StartCoroutine(breakRoutine, BreakIE(std::move(doAfter)));
}

engine::Routine PiggyBankView::BreakIE(std::function<void()> doAfter) {
  // The callback is timed by the constant, not by the animation's end, so it runs even when there
  // is no skeleton.
  co_await engine::Wait(kBreakSeconds);
  if (doAfter) doAfter();
}

void PiggyBankView::SetTimer(const std::string& text) {
  if (panelTimerText != nullptr) panelTimerText->SetText(text);
}

}  // namespace game

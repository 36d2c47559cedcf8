/*
 * Asks the player to confirm a purchase and passes the choice back to the provider through a
 * stored callback. Start registers Ask as the provider's confirmer, and the buttons, the back key,
 * the shop's closing and the panel's own end all settle the question. The stored callback doubles
 * as the "question open" flag: it is emptied before it is called, so one question gets one answer.
 */
#include "game/shop/Shop/PurchaseConfirmPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "platform/store/DesktopPurchaseProvider.h"

namespace game {

std::string PurchaseConfirmPanel::Question(const platform::PurchaseRequest& request) {
  return "خرید " + request.title + " به قیمت " +
         CurrencyManager::GetDigitWithSpecialChar(request.price, ",") + " تومان؟";
}

void PurchaseConfirmPanel::Start() {
  PanelId = "PurchaseConfirm";
  if (confirmButton != nullptr) confirmButton->onClick.AddListener([this] { Answer(true); });
  if (cancelButton != nullptr) cancelButton->onClick.AddListener([this] { Answer(false); });
  if (BlackBgButton != nullptr) BlackBgButton->onClick.AddListener([this] { Answer(false); });
  if (provider != nullptr)
    provider->SetConfirmer(
        [this](const platform::PurchaseRequest& request, std::function<void(bool)> answer) {
          Ask(request, std::move(answer));
        });
}

void PurchaseConfirmPanel::Update() {
  // No question outlives the shop it was asked over.
  if (answer_ && askedOverShop_ && (!shop || !shop.Get()->IsShown())) Answer(false);
}

bool PurchaseConfirmPanel::HandleBack() {
  if (!answer_) return false;
  Answer(false);
  return true;
}

void PurchaseConfirmPanel::OnDestroy() {
  // The confirmer captured `this`, so it is taken back before the panel goes.
  if (provider != nullptr) provider->SetConfirmer(nullptr);
  // A dialog gone unanswered charges nothing.
  if (answer_) std::exchange(answer_, nullptr)(false);
  BasePanel::OnDestroy();
}

void PurchaseConfirmPanel::Ask(const platform::PurchaseRequest& request,
                               std::function<void(bool)> answer) {
  // A new question cancels the one still open, whose caller would otherwise wait for ever.
  if (answer_) std::exchange(answer_, nullptr)(false);
  answer_ = std::move(answer);
  askedOverShop_ = shop && shop.Get()->IsShown();
  if (description != nullptr) description->SetText(Question(request));
  OpenPanel();
}

void PurchaseConfirmPanel::Answer(bool confirmed) {
  if (!answer_) return;
  // Emptied and closed first, so the callback may ask the next question without having it closed
  // here.
  std::function<void(bool)> answer = std::exchange(answer_, nullptr);
  ClosePanel();
  answer(confirmed);
}

}  // namespace game

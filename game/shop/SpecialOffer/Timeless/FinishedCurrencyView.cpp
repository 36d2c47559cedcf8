/*
 * Builds the timeless offer panel in code and draws one offer on it. The builder creates the parts
 * and stores them in the view's fields; Start connects the close control, while the buy control
 * gets its listener from the offer manager. Each SetUpPanel call redraws the pictures, amount,
 * price and crowns, so one panel serves both cash and dice.
 */
#include "game/shop/SpecialOffer/Timeless/FinishedCurrencyView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/RewardPanel/SpriteKey.h"
#include "game/shop/Shop/ShopManager.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

void FinishedCurrencyView::Start() {
  // A PanelId given by the builder is kept; this covers a view created another way.
  if (PanelId.empty()) PanelId = "FinishedCurrency";
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { ClosePanel(); });
}

void FinishedCurrencyView::SetupSpecialOffer() {
  // Each part is checked for null, so a view without a countdown or badge also works.
  if (panelRemainingTimeText != nullptr) panelRemainingTimeText->gameObject().SetActive(false);
  if (discountGO != nullptr) discountGO->SetActive(false);
}

void FinishedCurrencyView::SetUpPanel(config::RewardItems type, uint64_t rewardAmount,
                                      int32_t price) {
  // Two kinds are told apart: whatever is not Money is drawn with the dice pictures.
  const bool money = type == config::RewardItems::Money;
  SetSpriteKey(uncleLogo, money ? moneyUncleSprite : diceUncleSprite);
  SetSpriteKey(rewardLogo, money ? moneyRewradSprite : diceRewardSprite);
  if (rewardTxt != nullptr)
    rewardTxt->SetText(CurrencyManager::GetDigitWithSpecialChar(rewardAmount, ","));
  if (priceText != nullptr)
    priceText->SetText(CurrencyManager::GetDigitWithSpecialChar(price, ","));
  ShowCrownBadgeForPrice(tournamentPremiumReward, price);
}

// Positions passed to PlaceAbove are offsets from the middle of the card, x to the right and y
// upward. The 900 by 1100 card therefore reaches from -450 to 450 and from -550 to 550.
FinishedCurrencyView* BuildFinishedCurrencyView(engine::Scene& scene) {
  auto* view = scene.CreateGameObject("FinishedCurrencyView")->AddComponent<FinishedCurrencyView>();
  view->PanelId = "FinishedCurrency";
  PanelFrame frame = BuildPanelFrame(*view, {900, 1100});
  view->uncleLogo = ui::CreateImage(frame.card, "uncleLogo", Color{255, 255, 255, 255}, {360, 360});
  // Pictures do not take taps.
  view->uncleLogo->raycastTarget = false;
  PlaceAbove(view->uncleLogo, {0, 300});
  view->rewardLogo =
      ui::CreateImage(frame.card, "rewardLogo", Color{255, 255, 255, 255}, {160, 160});
  view->rewardLogo->raycastTarget = false;
  PlaceAbove(view->rewardLogo, {0, 20});
  view->rewardTxt = CenteredLabel(frame.card, "rewardTxt", "", 64, {700, 90});
  PlaceAbove(view->rewardTxt, {0, -130});
  view->panelRemainingTimeText =
      CenteredLabel(frame.card, "panelRemainingTimeText", "", 36, {500, 50});
  PlaceAbove(view->panelRemainingTimeText, {0, -220});
  view->discountGO = ui::CreateUiObject(frame.card, "discountGO", {140, 140});
  PlaceAbove(view->discountGO, {300, 440});
  view->buyButton =
      ui::CreateButton(frame.card, "TimelessOfferBuyBtn", "", {420, 130}, Color{46, 125, 50, 255});
  PlaceAbove(view->buyButton, {0, -380});
  // A child of the buy control, whose own label is empty, so the price moves with it.
  view->priceText = CenteredLabel(&view->buyButton->gameObject(), "priceText", "", 48, {380, 110});
  view->tournamentPremiumReward = BuildTournamentPremiumCrownReward(frame.card, {270, -330});
  view->closeButton = ui::CreateButton(frame.card, "TimelessOfferCloseBtn", "×", {110, 110},
                                       Color{198, 40, 40, 255});
  // With a size of 110, the control spans x -435 to -325 and y 435 to 545, just inside the card's
  // upper left corner.
  PlaceAbove(view->closeButton, {-380, 490});
  return view;
}

}  // namespace game

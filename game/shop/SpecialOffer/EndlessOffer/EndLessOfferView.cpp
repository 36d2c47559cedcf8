/*
 * Shows the endless chain's panel and its board icon, and plays the change from one card to the
 * next. BuildEndLessOfferView assembles the widgets and sets cardTemplate, through which the
 * controller creates cards. The controller then pushes texts, icon state and card contents in, and
 * tells the view which card is first. The view holds no chain progress of its own; apart from
 * widgets it keeps firstCard and the position in the side sprite rotation.
 */
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferView.h"

#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferCard.h"
#include "game/shop/SpecialOffer/MixedOffer/MixedOfferViewBuild.h"
#include "game/shop/SpecialOffer/MixedOffer/OfferBtnIcon.h"
#include "game/ui/Panels/PanelLook.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

void EndLessOfferView::Start() {
  if (PanelId.empty()) PanelId = "EndlessOffer";
  if (closeButton != nullptr) closeButton->onClick.AddListener([this] { ClosePanel(); });
}

// The base class opens the panel first, because PLayUnlock ignores a card that is not active in
// the scene.
void EndLessOfferView::OpenPanel() {
  BasePanel::OpenPanel();
  // The current card is unlocked whenever the panel opens.
  if (firstCard != nullptr) firstCard->PLayUnlock();
}

void EndLessOfferView::SetIconActive(bool isActive) {
  if (EndlessOfferIcon != nullptr) EndlessOfferIcon->gameObject().SetActive(isActive);
}

void EndLessOfferView::SetIconNotif(bool isActive) {
  if (EndlessOfferNotif != nullptr) EndlessOfferNotif->SetActive(isActive);
}

// Seconds appear only in the last hour: 5 h 7 min 30 s shows 5 hours and 7 minutes, while 0 h 4
// min 9 s shows 4 minutes and 9 seconds.
std::string EndLessOfferView::PanelTimerText(int hours, int minutes, int seconds) {
  if (hours > 0) return std::to_string(hours) + " ساعت " + std::to_string(minutes) + " دقیقه";
  return std::to_string(minutes) + " دقیقه " + std::to_string(seconds) + " ثانیه";
}

// Shows just the largest unit that is not zero, without rounding up: 3 h 59 min still reads as 3
// hours.
std::string EndLessOfferView::IconTimerText(int hours, int minutes, int seconds) {
  if (hours > 0) return std::to_string(hours) + " ساعت ";
  if (minutes > 0) return std::to_string(minutes) + " دقیقه ";
  return std::to_string(seconds) + " ثانیه";
}

void EndLessOfferView::UpdateIconTimer(int hoursLeft, int minutesLeft, int secondsLeft) {
  if (timeText != nullptr) timeText->SetText(PanelTimerText(hoursLeft, minutesLeft, secondsLeft));
  if (iconTimerText != nullptr)
    iconTimerText->SetText(IconTimerText(hoursLeft, minutesLeft, secondsLeft));
}

// Turns indices into sprite names and passes the rest on to the card. An albumIndex outside the
// list, such as the controller's -1, becomes an empty name, which hides the album entry.
void EndLessOfferView::SetCardAppereance(EndLessOfferCard* card, uint64_t cash, int32_t dice,
                                         int32_t duration, int32_t price, int albumIndex) {
  if (card == nullptr) return;
  const std::string side =
      sideImages.empty() ? std::string() : sideImages[std::size_t(indexSideSprite)];
  const std::string album = albumIndex >= 0 && albumIndex < int(albumPackSprites.size())
                                ? albumPackSprites[std::size_t(albumIndex)]
                                : std::string();
  card->SetCardAppereance(cash, dice, duration, price, side, album);
  // Side sprites rotate by the order in which cards are filled, not by chain index: three sprites
  // give 0, 1, 2, 0. The check for an empty list also prevents a modulo by zero.
  if (!sideImages.empty()) indexSideSprite = (indexSideSprite + 1) % int(sideImages.size());
}

void EndLessOfferView::CardPurchasedDisplay(std::vector<EndLessOfferCard*> cards) {
  StartCoroutine(purchasedDisplay_, CardPurchasedDisplayIE(std::move(cards)));
}

// Works on its own copy of the list, as the controller changes its list while this routine waits.
// A card created in the meantime is not in the copy and gets no upward animation.
engine::Routine EndLessOfferView::CardPurchasedDisplayIE(std::vector<EndLessOfferCard*> cards) {
  if (cards.empty()) co_return;
  EndLessOfferCard* taken = cards.front();
  taken->CloseCard();
  co_await engine::Wait(0.5);
  // The closing animation gets half a second before its object is destroyed. The pointer is then
  // removed from the copy, so the loop below touches only the remaining cards.
  engine().Destroy(&taken->gameObject());
  cards.erase(cards.begin());
  for (EndLessOfferCard* card : cards) card->GoUp();
  co_await engine::Wait(0.5);
  // After the last card of the chain nothing is left to unlock.
  if (!cards.empty()) cards.front()->PLayUnlock();
}

void EndLessOfferView::CardCantPurchased(EndLessOfferCard* card) {
  if (card != nullptr) card->PlayLockedAniamtion();
}

// Without an iconParent no icon is built and its pointers stay null; the icon setters then do
// nothing.
EndLessOfferView* BuildEndLessOfferView(engine::Scene& scene, engine::GameObject* iconParent) {
  auto* view = scene.CreateGameObject("EndLessOfferView")->AddComponent<EndLessOfferView>();
  view->PanelId = "EndlessOffer";
  PanelFrame frame = BuildPanelFrame(*view, {980, 1400});
  ui::Text* title =
      CenteredLabel(frame.card, "title", "پیشنهاد بی‌پایان", 52, {700, 80});
  PlaceAbove(title, {0, 610});
  view->timeText = CenteredLabel(frame.card, "timeText", "", 40, {600, 60});
  PlaceAbove(view->timeText, {0, 530});
  view->CardsParent = ui::CreateUiObject(frame.card, "CardsParent", {880, 1000});
  PlaceAbove(view->CardsParent, {0, -40});
  auto* layout = view->CardsParent->AddComponent<ui::VerticalLayoutGroup>();
  layout->spacing = 30;
  layout->childAlignment = ui::TextAnchor::UpperCenter;
  view->closeButton = ui::CreateButton(frame.card, "EndlessOfferCloseBtn", "×", {110, 110},
                                       Color{198, 40, 40, 255});
  PlaceAbove(view->closeButton, {-420, 640});
  view->cardTemplate = BuildEndLessOfferCard;
  if (iconParent != nullptr) {
    OfferBtnIcon* icon = BuildOfferBtnIcon(iconParent);
    icon->gameObject().SetName("EndlessOfferIcon");
    if (icon->BtnOpenPanel != nullptr)
      icon->BtnOpenPanel->gameObject().SetName("EndlessOfferIconBtn");
    view->EndlessOfferIcon = icon;
    view->EndlessOfferNotif = icon->notificationIcon;
    view->iconTimerText = icon->TextTimer;
    // The icon stays hidden until the controller finds or opens a window and calls SetIconActive.
    icon->gameObject().SetActive(false);
  }
  return view;
}

}  // namespace game

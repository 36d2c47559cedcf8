/*
 * Builds one card of the endless chain and runs its display: contents, price, lock and animations.
 * BuildEndLessOfferCard creates the object tree and fills the public pointers, SetCardAppereance
 * then writes the rewards and puts the card into its locked state, and PLayUnlock later opens it
 * through a short coroutine. The card decides nothing about purchases; isLocked is the state its
 * owner reads when the button is tapped. Widget pointers are tested before use, so a card with
 * parts left unset still works.
 */
#include "game/shop/SpecialOffer/EndlessOffer/EndLessOfferCard.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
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

// Resets the whole card for a new set of rewards. An entry with nothing to give is hidden instead
// of showing zero, so with money 0, dice 50 and powerUpTime 0 only the dice entry stays visible.
void EndLessOfferCard::SetCardAppereance(uint64_t money, int32_t dice, int32_t powerUpTime,
                                         int32_t price, const std::string& sideSprite,
                                         const std::string& albumSprite) {
  MoneyReward = money;
  DiceReward = dice;
  PowerUpTime = powerUpTime;
  Price = price;
  SetSpriteKey(sideImageOffer, sideSprite);
  if (moneyObject != nullptr) moneyObject->SetActive(money != 0);
  if (money != 0 && moneyText != nullptr)
    moneyText->SetText(CurrencyManager::GetShortedVersionNumber(money));
  if (diceObject != nullptr) diceObject->SetActive(dice > 0);
  if (dice > 0 && diceText != nullptr) diceText->SetText(std::to_string(dice));
  if (powerUpObject != nullptr) powerUpObject->SetActive(powerUpTime > 0);
  if (powerUpTime > 0 && heistDuration != nullptr)
    heistDuration->SetText(std::to_string(powerUpTime) + "دقیقه ");
  // An empty sprite name means the card has no album, which hides the whole entry.
  if (albumObject != nullptr) albumObject->SetActive(!albumSprite.empty());
  SetSpriteKey(AlbumImage, albumSprite);
  // A price of zero or below counts as free. The price text and the free text share one spot on
  // the button, so exactly one of them is switched on, and the crown badge goes with a paid price
  // only.
  const bool free = price <= 0;
  if (freeText != nullptr) freeText->SetActive(free);
  if (PriceText != nullptr) PriceText->gameObject().SetActive(!free);
  if (free) {
    HideCrownBadge(tournamnetPremiumReward);
  } else {
    if (PriceText != nullptr)
      PriceText->SetText(CurrencyManager::GetDigitWithSpecialChar(price, ","));
    ShowCrownBadgeForPrice(tournamnetPremiumReward, price);
  }
  // Filling a card always locks it again, so PLayUnlock has to come after this call, not before.
  if (lockObject != nullptr) lockObject->SetActive(true);
  isLocked = true;
}

void EndLessOfferCard::EntranceAnimation() {
  if (cardsAnimator != nullptr) cardsAnimator->Play("entrance", 0.0f);
}

void EndLessOfferCard::CloseCard() {
  if (cardsAnimator != nullptr) cardsAnimator->Play("close", 0.0f);
}

void EndLessOfferCard::GoUp() {
  if (cardsAnimator != nullptr) cardsAnimator->Play("up", 0.0f);
}

// Can be called repeatedly: it does nothing on a card that is already open, one whose unlock is
// still running, or one that is inactive in the scene. In the last case isLocked stays true, so a
// later call can still succeed.
void EndLessOfferCard::PLayUnlock() {
  // A card of a closed panel unlocks when the panel opens.
  if (!isLocked || unlock_.IsRunning() || !gameObject().activeInHierarchy()) return;
  StartCoroutine(unlock_, PlayUnlcokIE());
}

// Plays the lock's closing animation, then removes the lock after 0.6 seconds. isLocked changes
// only at the end, so a tap during the animation is still treated as a tap on a locked card.
engine::Routine EndLessOfferCard::PlayUnlcokIE() {
  if (lockAnimator != nullptr) lockAnimator->Play("close", 0.0f);
  co_await engine::Wait(0.6);
  if (lockObject != nullptr) lockObject->SetActive(false);
  isLocked = false;
}

void EndLessOfferCard::PlayLockedAniamtion() {
  if (lockAnimator != nullptr) lockAnimator->Play("locked", 0.0f);
}

namespace {

// Creates one reward column at horizontal offset x, with the icon above its amount. The created
// widgets are handed back through the out parameters, while the return value is the parent object
// that SetCardAppereance shows or hides.
engine::GameObject* Entry(engine::GameObject* card, const char* name, Color color, float x,
                          engine::ui::Image** image, engine::ui::Text** text) {
  engine::GameObject* entry = ui::CreateUiObject(card, name, {200, 200});
  PlaceAbove(entry, {x, 20});
  *image = ui::CreateImage(entry, "image", color, {110, 110});
  (*image)->raycastTarget = false;
  PlaceAbove(*image, {0, 30});
  // Pass null for text to get an entry without an amount, as the album does; image must not be
  // null.
  if (text != nullptr) {
    *text = CenteredLabel(entry, "amount", "", 34, {200, 50});
    PlaceAbove(*text, {0, -60});
  }
  return entry;
}

}  // namespace

EndLessOfferCard* BuildEndLessOfferCard(engine::GameObject* parent, int index) {
  engine::GameObject* root = ui::CreateUiObject(parent, "EndLessOfferCard", {860, 300});
  auto* card = root->AddComponent<EndLessOfferCard>();
  card->indexCard = index;
  card->cardsAnimator = root->AddComponent<engine::anim::Animator>();
  card->cardsAnimator->SetController("EndlessOfferCard");
  ui::Image* bg = ui::CreatePanel(root, "cardBg", {860, 280}, Color{94, 53, 177, 255}, 24);
  bg->raycastTarget = false;
  card->sideImageOffer = ui::CreateImage(root, "sideImageOffer", Color::White(), {90, 260});
  card->sideImageOffer->raycastTarget = false;
  PlaceAbove(card->sideImageOffer, {380, 0});
  card->moneyObject =
      Entry(root, "money", Color{255, 202, 40, 255}, 220, &card->MoneyImage, &card->moneyText);
  card->diceObject =
      Entry(root, "dice", Color{255, 255, 255, 255}, 40, &card->DiceImage, &card->diceText);
  card->powerUpObject = Entry(root, "powerUp", Color{239, 83, 80, 255}, -140, &card->EventImage,
                              &card->heistDuration);
  card->albumObject =
      Entry(root, "album", Color{66, 165, 245, 255}, -140, &card->AlbumImage, nullptr);
  // The album sits at the same offset as the power-up entry, -140, so it starts hidden until a
  // sprite name is supplied.
  card->albumObject->SetActive(false);
  card->PurchaseButton = ui::CreateButton(root, "EndlessOfferCard" + std::to_string(index), "",
                                          {240, 100}, Color{46, 125, 50, 255});
  PlaceAbove(card->PurchaseButton, {-300, -80});
  card->PriceText =
      CenteredLabel(&card->PurchaseButton->gameObject(), "PriceText", "", 36, {220, 90});
  card->freeText = &CenteredLabel(&card->PurchaseButton->gameObject(), "freeText",
                                  EndLessOfferCard::kFreeText, 36, {220, 90})
                        ->gameObject();
  card->tournamnetPremiumReward = BuildTournamentPremiumCrownReward(root, {-300, 40});
  card->lockObject = ui::CreateUiObject(root, "lock", {860, 280});
  ui::Image* shade =
      ui::CreatePanel(card->lockObject, "lockShade", {860, 280}, Color{0, 0, 0, 140}, 24);
  // The shade and the padlock cover the button but let taps through. A tap on a locked card
  // therefore still reaches PurchaseButton, whose handler can answer with the locked animation.
  shade->raycastTarget = false;
  ui::Image* padlock =
      ui::CreateImage(card->lockObject, "padlock", Color{189, 189, 189, 255}, {90, 110});
  padlock->raycastTarget = false;
  card->lockAnimator = card->lockObject->AddComponent<engine::anim::Animator>();
  card->lockAnimator->SetController("EndlessOfferLock");
  return card;
}

}  // namespace game

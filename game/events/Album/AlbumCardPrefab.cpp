/*
 * Switches one album card cell between its not-owned and owned looks. SetDefaultCardDisplay comes
 * first: it stores the card's picture and name and sets up the unlit star row, and SetCardToActive
 * later builds the owned look from exactly that state. Widgets are checked for null before their
 * members are used, so a cell lacking a badge, label or button still shows the rest.
 */
#include "game/events/Album/AlbumCardPrefab.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void AlbumCardPrefab::SetDefaultCardDisplay(const std::string& sprite,
                                            const std::string& deactiveSprite,
                                            const std::string& name,
                                            config::AlbumCardRarity cardRarity) {
  // Kept for SetCardToActive, which takes neither picture nor name.
  cardSprite = sprite;
  cardName = name;
  SetSpriteKey(cardImage, deactiveSprite);
  if (cardCountObject) cardCountObject->SetActive(false);
  if (cardBtn) {
    // Drops the tap action of an earlier card if the cell is reused.
    cardBtn->onClick.RemoveAllListeners();
    cardBtn->SetInteractable(false);
  }
  // Both rows are cleared first, since SetCardStar touches the unlit row alone.
  for (auto* mark : starsOff)
    if (mark) mark->SetActive(false);
  for (auto* mark : starsOn)
    if (mark) mark->SetActive(false);
  SetCardName(false);
  SetCardStar(cardRarity);
}

void AlbumCardPrefab::SetCardName(bool isFounded) {
  engine::ui::Text* shown = isFounded ? activeCardNameTxt : deactiveCardNameTxt;
  engine::ui::Text* hidden = isFounded ? deactiveCardNameTxt : activeCardNameTxt;
  if (shown) {
    shown->SetText(cardName);
    shown->gameObject().SetActive(true);
  }
  if (hidden) hidden->gameObject().SetActive(false);
}

void AlbumCardPrefab::SetCardStar(config::AlbumCardRarity cardRarity) {
  // The rarity is the index of the last mark shown: value 2 shows marks 0, 1 and 2, so three
  // stars.
  const int rarity = static_cast<int>(cardRarity);
  for (int i = 0; i < kStarMarks; ++i)
    if (starsOff[std::size_t(i)]) starsOff[std::size_t(i)]->SetActive(i <= rarity);
}

void AlbumCardPrefab::SetCardToActive(int cardCount, std::function<void()> cardOnClick) {
  SetSpriteKey(cardImage, cardSprite);
  if (cardBtn) cardBtn->SetInteractable(true);
  SetCardName(true);
  SetCardCount(cardCount);
  SetCardButtonAction(std::move(cardOnClick));
  SetCardStarToActive();
}

void AlbumCardPrefab::SetCardCount(int cardCount) {
  // One copy shows no badge; three copies show "+ 2".
  if (cardCountObject) cardCountObject->SetActive(cardCount >= 2);
  if (cardCount >= 2 && cardCountTxt) cardCountTxt->SetText("+ " + std::to_string(cardCount - 1));
}

void AlbumCardPrefab::SetCardButtonAction(std::function<void()> cardAction) {
  if (cardBtn) cardBtn->onClick.ReplaceListeners(std::move(cardAction));
}

void AlbumCardPrefab::SetCardStarToActive() {
  // Copies the pattern of the unlit row, so SetCardStar must have run before; the unlit marks stay
  // on.
  for (int i = 0; i < kStarMarks; ++i)
    if (starsOff[std::size_t(i)] && starsOn[std::size_t(i)])
      starsOn[std::size_t(i)]->SetActive(starsOff[std::size_t(i)]->activeSelf());
}

}  // namespace game

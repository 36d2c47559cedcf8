/*
 * Fills the large view of a single card and closes it from its button or background. SetCardToShow
 * only changes the contents; the caller opens the panel afterwards.
 */
#include "game/events/Album/AlbumViewShowCard.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void AlbumViewShowCard::Start() {
  for (engine::ui::Button* button : {BlackBgButton, closeButton})
    if (button) button->onClick.AddListener([this] { ClosePanel(); });
}

void AlbumViewShowCard::SetCardToShow(const config::AlbumDataSO::AlbumCard& cardData) {
  SetSpriteKey(cardImage, cardData.sprite);
  if (activeCardNameTxt) activeCardNameTxt->SetText(cardData.name);
  const int rarity = static_cast<int>(cardData.rarity);
  // Rarity counts from zero, so value 0 lights one star and value 2 lights stars 0 to 2, three in
  // all.
  for (int i = 0; i < static_cast<int>(stars.size()); ++i)
    if (stars[std::size_t(i)]) stars[std::size_t(i)]->SetActive(i <= rarity);
}

}  // namespace game

/*
 * Fills the card and pack views: the card's picture, stars and new tag, and the pack's picture
 * picked by album type.
 */
#include "game/rewards/RewardPanel/RewardItemsLayoutGroupItems.h"

#include "engine/core/Log.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void RewardItemsLayoutGroupItemsAlbumCard::SetupCard(const std::string& cardSprite, int stars,
                                                     bool isNew) {
  for (engine::GameObject* star : starsGameobject)
    if (star) star->SetActive(false);
  SetSpriteKey(cardImage, cardSprite);
  // With 5 marks, a count of 7 lights 5 and a negative count lights none.
  for (int i = 0; i < stars && i < static_cast<int>(starsGameobject.size()); ++i)
    if (starsGameobject[std::size_t(i)]) starsGameobject[std::size_t(i)]->SetActive(true);
  if (newTag) newTag->SetActive(isNew);
}

void RewardItemsLayoutGroupItemsAlbumPack::SetAlbumStar(int albumIndex) {
  // An index outside the list keeps the present picture.
  if (albumIndex < 0 || albumIndex >= static_cast<int>(albumPacks.size())) {
    engine::Log::Error("No album pack picture for album type ", albumIndex);
    return;
  }
  SetSpriteKey(rewardPackImage, albumPacks[std::size_t(albumIndex)]);
}

}  // namespace game

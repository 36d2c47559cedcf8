/*
 * Fills one set title in two independent steps: pictures and tap action, then progress, which can
 * be refreshed alone whenever the card count changes. Parts left null are skipped.
 */
#include "game/events/Album/AlbumSetTitlePrefab.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/Album/AlbumViewPanel.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void AlbumSetTitlePrefab::GenerateSetTitle(const std::string& setImage,
                                           const std::string& nameImage,
                                           std::function<void()> setTitleOnClick) {
  SetSpriteKey(SetTitleImage, setImage);
  SetSpriteKey(SetNameImage, nameImage);
  // Replacing the listeners keeps a title that is filled twice from running an old action as well.
  if (setTitleBtn) setTitleBtn->onClick.ReplaceListeners(std::move(setTitleOnClick));
}

void AlbumSetTitlePrefab::UpdateSetProgressBar(int cardsCollected, int totalCardsInSet) {
  // Equality decides, so 0 of 0 counts as complete.
  const bool complete = cardsCollected == totalCardsInSet;
  if (ProgressBar) ProgressBar->SetActive(!complete);
  if (Tik) Tik->SetActive(complete);
  if (complete) return;
  if (CardCollectedFillBar)
    CardCollectedFillBar->fillAmount = CalculateFillAmount(cardsCollected, totalCardsInSet);
  if (cardSetFillBarTxt)
    cardSetFillBarTxt->SetText(AlbumViewPanel::ProgressText(cardsCollected, totalCardsInSet));
}

float AlbumSetTitlePrefab::CalculateFillAmount(int collectedCardsCount, int totalCardsInSet) {
  // A total of 0 must not reach the division. 3 of 9 cards gives about 0.33.
  if (collectedCardsCount == 0 || totalCardsInSet == 0) return 0;
  return static_cast<float>(collectedCardsCount) / static_cast<float>(totalCardsInSet);
}

}  // namespace game

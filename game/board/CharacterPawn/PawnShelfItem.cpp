/*
 * Draws one shelf slot and passes its taps on. SetPawnSprites fills the slot and leaves it
 * unselected, so a selection has to be made after filling. The tap handler is given the slot's
 * place and pawn type, which lets the same handler serve a whole shelf.
 */
#include "game/board/CharacterPawn/PawnShelfItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/rewards/RewardPanel/SpriteKey.h"

namespace game {

void PawnShelfItem::SetPawnSprites(int index, const std::string& pawnSprite,
                                   const std::string& normalUnderPawn, config::PawnType type,
                                   ClickAction tempClickOnItem) {
  if (pawnImage) {
    // Needed because SetItemDeactive may have hidden the picture while the slot was empty.
    pawnImage->gameObject().SetActive(true);
    SetSpriteKey(pawnImage, pawnSprite);
  }
  clickOnItem = std::move(tempClickOnItem);
  pawnIndex = index;
  if (selectedGreenTick) selectedGreenTick->SetActive(false);
  SetSpriteKey(underPawnImage, normalUnderPawn);
  ItemType = type;
}

void PawnShelfItem::SetItemDeactive() {
  if (pawnImage) pawnImage->gameObject().SetActive(false);
  if (pawnName) pawnName->SetText("");
  if (selectedGreenTick) selectedGreenTick->SetActive(false);
}

void PawnShelfItem::SelectedItem(const std::string& underPawnSprite) {
  SetSpriteKey(underPawnImage, underPawnSprite);
  if (selectedGreenTick) selectedGreenTick->SetActive(true);
}

void PawnShelfItem::DeSelectItem(const std::string& underPawnSprite) {
  SetSpriteKey(underPawnImage, underPawnSprite);
  if (selectedGreenTick) selectedGreenTick->SetActive(false);
}

void PawnShelfItem::ClickOnItem() {
  if (pawnIndex >= 0 && clickOnItem) clickOnItem(pawnIndex, ItemType);
}

bool PawnShelfItem::IsSelected() const {
  // The tick is the only record of the selection; a slot without one reports false.
  return selectedGreenTick && selectedGreenTick->activeSelf();
}

}  // namespace game

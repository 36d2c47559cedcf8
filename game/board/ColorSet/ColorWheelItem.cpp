/*
 * Fills one wheel slot: each setter switches its own face on and the others off, then sets the
 * text or keeps the sprite key.
 */
#include "game/board/ColorSet/ColorWheelItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

// Faces that are not linked are skipped. A null `face` matches none of the others and so hides
// them all.
void ColorWheelItem::ShowOnly(engine::GameObject* face) {
  for (engine::GameObject* each : {moneyReward, diceReward, albumReward, chestReward})
    if (each) each->SetActive(each == face);
}

void ColorWheelItem::SetMoneyReward(const std::string& moneyText) {
  ShowOnly(moneyReward);
  if (moneyRewardText) moneyRewardText->SetText(moneyText);
}

void ColorWheelItem::SetDiceReward(const std::string& diceText) {
  ShowOnly(diceReward);
  if (diceRewardText) diceRewardText->SetText(diceText);
}

void ColorWheelItem::SetAlbumReward(const std::string& albumSprite) {
  ShowOnly(albumReward);
  shownSprite = albumSprite;
}

void ColorWheelItem::SetChest(const std::string& chestSprite) {
  ShowOnly(chestReward);
  shownSprite = chestSprite;
}

}  // namespace game

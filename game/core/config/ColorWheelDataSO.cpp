/*
 * Fills the four prize lists of the colour wheel from a reader, with one overload per kind of
 * item. Every kind carries its own weight and slot, so a prize's position on the wheel comes from
 * inWheelIndex and not from its place in a list.
 */
#include "game/core/config/ColorWheelDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, ColorWheelDataSO::CashItem& v);
void ReadFields(ObjectReader& r, ColorWheelDataSO::DiceItem& v);
void ReadFields(ObjectReader& r, ColorWheelDataSO::AlbumItem& v);
void ReadFields(ObjectReader& r, ColorWheelDataSO::ChestItem& v);

void ReadFields(ObjectReader& r, ColorWheelDataSO::CashItem& v) {
  r.Field("chance", v.chance);
  r.Field("inWheelIndex", v.inWheelIndex);
  r.Field("cashReward", v.cashReward);
}

void ReadFields(ObjectReader& r, ColorWheelDataSO::DiceItem& v) {
  r.Field("chance", v.chance);
  r.Field("inWheelIndex", v.inWheelIndex);
  r.Field("diceReward", v.diceReward);
}

void ReadFields(ObjectReader& r, ColorWheelDataSO::AlbumItem& v) {
  r.Field("chance", v.chance);
  r.Field("inWheelIndex", v.inWheelIndex);
  r.Field("albumReward", v.albumReward);
}

void ReadFields(ObjectReader& r, ColorWheelDataSO::ChestItem& v) {
  r.Field("chance", v.chance);
  r.Field("inWheelIndex", v.inWheelIndex);
  r.Field("albumRewardCount", v.albumRewardCount);
  // The chest names no fixed pack: it gives a pack count and one weight per AlbumType, so entry 2
  // belongs to Pro.
  r.Field("albumRarityChance", v.albumRarityChance);
}

void ReadFields(ObjectReader& r, ColorWheelDataSO& v) {
  r.Field("cashItems", v.cashItems);
  r.Field("diceItems", v.diceItems);
  r.Field("albumItems", v.albumItems);
  r.Field("chestItems", v.chestItems);
}

}  // namespace game::config

/*
 * Pays the landing cash of a colour tile, decides who continues the turn, and changes the tile's
 * house level. ColorReward supplies both the price label and the payment, but only the payment
 * applies the multiplier here. The level lives in DataManager, not in the tile, and the house
 * script is told what to show.
 */
#include "game/board/TileAction/ColorTileScript.h"

#include <algorithm>

#include "game/board/ColorSet/ColorSetScript.h"
#include "game/board/TileAction/ColorHouseLevelScript.h"
#include "game/board/TileAction/TileCash.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

namespace {
int64_t ColorReward(const config::ColorTileDataSO* table) {
  // Without a table the extra reward is dropped too; with a table but no entry for the city, the
  // extra alone counts.
  if (!table) return 0;
  const auto* entry = tilecash::CityEntry(table->cityColorTileDatas, "colorTileDataSO");
  DataManager* data = DataManager::Instance();
  return int64_t(entry ? entry->reward : 0) + (data ? data->GetExtraColorTileReward() : 0);
}
}  // namespace

void ColorTileScript::Start() {
  UpdateCost();
  if (HouseLevelScript) HouseLevelScript->AdjustHousesOnTile(GetLevel());
}

void ColorTileScript::UpdateCost() {
  SetPriceText(rewardText, tilecash::PriceLabel(ColorReward(colorTileDataSO)));
}

void ColorTileScript::GetReward() {
  const int64_t reward = ColorReward(colorTileDataSO);
  // The sign is tested before the cast, since a negative reward would wrap to a huge amount. A
  // reward of 200 at multiplier 3 pays 600.
  const uint64_t amount = reward > 0 ? uint64_t(reward) * uint64_t(tilecash::Multiplier()) : 0;
  tilecash::PayTileMoney(*this, amount);
  if (!ColorSetIsActive) {
    CanRollAgain();
    return;
  }
  if (!HasRent() && !HasSingleTournamentToken) {
    if (colorSetScript) {
      colorSetScript->ActivationColorSetReward(TileIndex);
    } else {
      CanRollAgain();
    }
  }
  // Otherwise the rent target's or the token's landing action, which runs
  // after this handler, continues the flow.
}

int ColorTileScript::GetLevel() const {
  DataManager* data = DataManager::Instance();
  return data ? data->GetColorTileLevel(color, index) : 0;
}

void ColorTileScript::SetLevel(int level) {
  if (DataManager* data = DataManager::Instance()) data->SetColorTileLevel(color, index, level);
}

void ColorTileScript::IncreaseLevel() {
  // From level 4 this gives 5, which the house script shows as the hotel; from 5 it stays at
  // maxLevel.
  const int level = std::min(GetLevel() + 1, maxLevel);
  SetLevel(level);
  if (HouseLevelScript) HouseLevelScript->shotHouseToken(level);
}

void ColorTileScript::SetColorSetIsActive(bool isActive) {
  ColorSetIsActive = isActive;
  SetTileHouseFullAnimation(isActive);
}

void ColorTileScript::SetTileHouseFullAnimation(bool isFull) {
  if (HouseLevelScript) HouseLevelScript->SetTileHouseFullParticle(isFull);
}

}  // namespace game

/*
 * Prices and pays a utility landing from the current city's entry, the dice, a stored extra and
 * the wallet's multiplier.
 */
#include "game/board/TileAction/UtilityTileScript.h"

#include "game/board/Board/DiceManager.h"
#include "game/board/TileAction/TileCash.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

namespace {
int64_t PerPip(const config::UtilityTileDataSO* table) {
  if (!table) return 0;
  const auto* entry = tilecash::CityEntry(table->cityUtilityTileDatas, "utilityTileDataSO");
  return entry ? entry->diceMultiplier : 0;
}
}  // namespace

void UtilityTileScript::UpdateCost() {
  SetPriceText(rewardText, tilecash::PriceLabel(PerPip(utilityTileDataSO)));
}

void UtilityTileScript::GetReward() {
  DataManager* data = DataManager::Instance();
  const int64_t pips = diceManager ? diceManager->GetRolledDice() : 0;
  const int64_t extra = data ? data->GetExtraUtilityMoneyReward() : 0;
  const int64_t perRoll = PerPip(utilityTileDataSO) * pips + extra;
  // The extra is added once per landing, not per pip, and is multiplied too: 20 per pip, a roll of
  // 7, an extra of 10 and multiplier 3 give (140 + 10) * 3 = 450. A sum of 0 or less pays 0.
  const uint64_t amount = perRoll > 0 ? uint64_t(perRoll) * uint64_t(tilecash::Multiplier()) : 0;
  tilecash::PayTileMoney(*this, amount);
  CanRollAgain();
}

}  // namespace game

/*
 * Reads the penalty afresh for the label and for each landing, then charges it, plays the loss
 * sound and ends with CanRollAgain.
 */
#include "game/board/TileAction/TaxTileScript.h"

#include "game/board/TileAction/TileCash.h"
#include "game/core/Features/UiFeatures.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/GameManager.h"

namespace game {

namespace {
int64_t Penalty(const config::TaxTileDataSO* table) {
  if (!table) return 0;
  const auto* entry = tilecash::CityEntry(table->cityTaxTileDatas, "taxTileDataSO");
  return entry ? entry->penalty : 0;
}
}  // namespace

void TaxTileScript::UpdateCost() {
  SetPriceText(costText, std::to_string(Penalty(taxTileDataSO)) + " تومان");
}

void TaxTileScript::LosePenalty() {
  const int64_t penalty = Penalty(taxTileDataSO);
  GameManager* hub = GameManager::instance();
  // No table, an empty one or no wallet takes no money, yet the sound and CanRollAgain still run.
  // The test above 0 also keeps a negative penalty from turning into a huge unsigned amount.
  if (penalty > 0 && hub && hub->currencyManager) {
    hub->currencyManager->LoseMoney(uint64_t(penalty), "Board",
                                    tilecash::CurrentCityName() + "_" + GetTileName(),
                                    GetTileCenter(), true, static_cast<int>(tileSideRotation));
  }
  ISoundManager::Current().PlayAudioClip(SoundType::Board_LoseMoney);
  CanRollAgain();
}

}  // namespace game

/*
 * Records quick-win progress, then pays the city's reward plus the extra, times the multiplier.
 */
#include "game/board/TileAction/GoTileScript.h"

#include "game/board/TileAction/TileCash.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/rewards/QuickWin/QuickWinController.h"

namespace game {

void GoTileScript::GetSalary() {
  GameManager* hub = GameManager::instance();
  if (hub && hub->quickWinController)
    hub->quickWinController->ProgressTask(config::TaskType::GoReward, 1, true);
  // Comes after the task progress, which therefore counts even without a table to pay from.
  if (!goTileDataSO) return;
  const auto* entry = tilecash::CityEntry(goTileDataSO->cityGoTileDatas, "goTileDataSO");
  DataManager* data = DataManager::Instance();
  const int64_t salary = int64_t(entry ? entry->reward : 0) + (data ? data->GetExtraGoReward() : 0);
  // A sum of 200 at multiplier 5 pays 1000; a negative one pays 0.
  const uint64_t amount = salary > 0 ? uint64_t(salary) * uint64_t(tilecash::Multiplier()) : 0;
  tilecash::PayTileMoney(*this, amount);
}

}  // namespace game

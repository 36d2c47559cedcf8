#include "game/board/TileAction/GoTileScript.h"

#include "game/board/TileAction/TileCash.h"
#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

void GoTileScript::GetSalary() {
  if (!goTileDataSO) return;
  const auto* entry = tilecash::CityEntry(goTileDataSO->cityGoTileDatas, "goTileDataSO");
  DataManager* data = DataManager::Instance();
  const int64_t salary = int64_t(entry ? entry->reward : 0) + (data ? data->GetExtraGoReward() : 0);
  const uint64_t amount = salary > 0 ? uint64_t(salary) * uint64_t(tilecash::Multiplier()) : 0;
  tilecash::PayTileMoney(*this, amount);
}

}  // namespace game

/*
 * Looks up city names by level in the configured city map, giving an empty string when there is no
 * data, map or entry.
 */
#include "game/events/LiveOps/LiveOpsCity.h"

#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/config/CitiesMapSO.h"

namespace game {

std::string LiveOpsCityName(int level) {
  DataManager* data = DataManager::Instance();
  const config::CitiesMapSO* map = data ? data->citiesMapSO : nullptr;
  // Levels index from zero: with 5 cities, 4 is the last valid one.
  if (map == nullptr || level < 0 || level >= static_cast<int>(map->cityMapDatas.size())) return {};
  return map->cityMapDatas[static_cast<std::size_t>(level)].cityName;
}

std::string LiveOpsCurrentCityName() {
  DataManager* data = DataManager::Instance();
  return data ? LiveOpsCityName(data->GetCityLevel()) : std::string();
}

}  // namespace game

// The value caches of the preference keys.

#include "game/core/GamePlay/Management/DataManager.h"

namespace game {

// Drops the in-memory copies of preference values and leaves the stored preferences alone, so the
// building and tile getters go back to the store on their next read.
void DataManager::ClearValueCaches() {
  cachedTotalMoney = 0;
  isCachedTotalMoney = false;
  cachedTotalDice = 0;
  isCachedTotalDice = false;
  cachedDiceMaxCapacity = 35;
  isCachedDiceMaxCapacity = false;
  cachedCityLevel = 0;
  isCachedCityLevel = false;
  cachedVisitCityLevel = 0;
  isCachedVisitCityLevel = false;
  cachedAutoRollActive = 0;
  isCachedAutoRollActive = false;
  cachedFreeDiceTimer = {};
  isCachedFreeDiceTimer = false;
  cachedXP = 0;
  isCachedXP = false;
  cachedBuildingLevels.clear();
  // Emptied with its map; the next building read sets it again through SwitchCity.
  currentCity.clear();
  cachedBuildingDamaged.clear();
  currentCityBuildingDamaged.clear();
  cachedTileIndexes.clear();
}

}  // namespace game

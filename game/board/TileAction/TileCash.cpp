/*
 * Turns the player's city level into the figures and names that tile handlers use, and passes
 * their cash to the wallet. The helpers keep no state: each call looks up the data manager or the
 * hub again and has a fallback when it is absent.
 */
#include "game/board/TileAction/TileCash.h"

#include <algorithm>

#include "game/board/Board/BoardTile.h"
#include "game/core/Features/Analytics/OutsideEvents.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/CitiesMapSO.h"

namespace game::tilecash {

int CityLevel() {
  DataManager* data = DataManager::Instance();
  return data ? data->GetCityLevel() : 0;
}

int Multiplier() {
  // The wallet's rule, so tile cash and other rewards agree on a stored value
  // below 1. Without a wallet no cash is paid anyway.
  GameManager* hub = GameManager::instance();
  return hub && hub->currencyManager ? hub->currencyManager->MultiplierForRewards() : 1;
}

// A negative amount is shown as 0; cast directly, -1 would become 18446744073709551615.
std::string PriceLabel(int64_t amount) {
  return CurrencyManager::GetDigitWithSpecialChar(uint64_t(std::max<int64_t>(amount, 0)), ",") +
         " تومان";
}

std::string CurrentCityName() {
  DataManager* data = DataManager::Instance();
  if (!data || !data->citiesMapSO) return "";
  const auto& cities = data->citiesMapSO->cityMapDatas;
  const int level = data->GetCityLevel();
  // With 3 cities, levels 0 to 2 have a name and level 3 gives "", where CityEntry would fall back
  // on the last entry.
  if (level < 0 || level >= int(cities.size())) return "";
  return cities[level].cityName;
}

void PayTileMoney(uint64_t amount, engine::Transform* from, int rotation, bool doubles) {
  GameManager* hub = GameManager::instance();
  // Returning here also skips the analytics call, so cash that was not added is not reported as
  // earned.
  if (!hub || !hub->currencyManager) {
    engine::Log::Error("No wallet on the board; ", amount, doubles ? " doubles" : "",
                       " cash is lost");
    return;
  }
  hub->currencyManager->AddMoney(amount, from, true, false, doubles, rotation);
  outsideevents::Earned("Money", double(amount), "Board",
                        doubles ? "Double_" + CurrentCityName() : CurrentCityName());
}

void PayTileMoney(BoardTile& tile, uint64_t amount) {
  PayTileMoney(amount, tile.GetTileCenter(), static_cast<int>(tile.tileSideRotation), false);
}

}  // namespace game::tilecash

#pragma once
// What the landing handlers share: the current city's entry of a per-city
// table, the current city's name and the multiplier, and paying cash from a
// tile.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
class Transform;
}

namespace game {

class BoardTile;

namespace tilecash {

int CityLevel();
// The multiplier tile cash is paid with: the wallet's, at least 1.
int Multiplier();
// The current city's cityName from the city map, or "" when it has none.
std::string CurrentCityName();
// A tile's price label: the amount with its digits grouped, then the
// currency.
std::string PriceLabel(int64_t amount);

// The current city's entry of `table`. A city beyond the table (a broken
// configuration) is logged and gets the last entry; an empty table nothing.
template <typename Entry>
const Entry* CityEntry(const std::vector<Entry>& table, const char* tableName) {
  if (table.empty()) {
    engine::Log::Error(tableName, " has no entries; the tile pays nothing");
    return nullptr;
  }
  const int level = CityLevel();
  if (level >= 0 && level < int(table.size())) return &table[level];
  engine::Log::Error(tableName, " has no entry for city ", level, "; the last entry is used");
  return &table.back();
}

// Adds `amount` as tile money flying from `from` with the board side's
// `rotation` (the multiplier is already in it) and reports the gain to the
// analytics under the city's name. The doubles reward has its own flight and
// its item id is "Double_" and the city's name.
void PayTileMoney(uint64_t amount, engine::Transform* from, int rotation, bool doubles);
// The same from the tile's centre, for its landing or passing.
void PayTileMoney(BoardTile& tile, uint64_t amount);

}  // namespace tilecash
}  // namespace game

/*
 * Looks up the city's fine and dice factor and starts the jail with them; without a jail or an
 * entry it re-opens the roll gate.
 */
#include "game/board/TileAction/JailTileScript.h"

#include <algorithm>

#include "game/board/TileAction/JailManager.h"
#include "game/board/TileAction/TileCash.h"

namespace game {

void JailTileScript::GoToJail() {
  const config::JailTileDataSO::CityJailTileData* entry =
      jailTileDataSO ? tilecash::CityEntry(jailTileDataSO->cityJailTileDatas, "jailTileDataSO")
                     : nullptr;
  if (!jailManager || !entry) {
    engine::Log::Error("Jail tile ", TileIndex, " has no jail or no table; the roll gate re-opens");
    CanRollAgain();
    return;
  }
  // A negative fine counts as 0, since the unsigned cast would turn it into a huge one.
  jailManager->GotoJail(uint64_t(std::max(0, entry->Penalty)), entry->diceMulti);
}

}  // namespace game

// The document key and IV come from the build (CMake cache variables
// GAME_DATA_KEY and GAME_DATA_IV, see game/CMakeLists.txt). Only this file sees
// them, and they must stay the same from build to build or saved documents can
// no longer be read.

#include "game/core/Data/DataService.h"

#if !defined(GAME_DATA_KEY) || !defined(GAME_DATA_IV)
#error "GAME_DATA_KEY and GAME_DATA_IV are set by game/CMakeLists.txt"
#endif

namespace game {

std::optional<DataServiceKeys> BuildDataServiceKeys() {
  return DecodeDataServiceKeys(GAME_DATA_KEY, GAME_DATA_IV);
}

}  // namespace game

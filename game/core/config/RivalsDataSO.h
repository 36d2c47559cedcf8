#pragma once
// The simulated rivals. An entry's index is the rival index that raids, reports, rent targets and
// bot friends store; entry 0 is the fallback rival.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct RivalsDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "RivalsDataSO";

  struct RivalInfo {
    std::string persianName;    // display name
    std::string profileSprite;  // sprite key of the rival's picture
    int32_t cityLevel = 0;      // index of the rival's own city
    int32_t pawnIndex = 0;      // the rival's pawn as a PawnType value
  };

  std::vector<RivalInfo> rivalInfos;
};

void ReadFields(ObjectReader& r, RivalsDataSO& v);

}  // namespace game::config

/*
 * Lists the JSON members of the rivals asset and of one rival; the array read calls the entry
 * overload element by element, in file order.
 */
#include "game/core/config/RivalsDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, RivalsDataSO::RivalInfo& v);

void ReadFields(ObjectReader& r, RivalsDataSO::RivalInfo& v) {
  r.Field("persianName", v.persianName);
  r.Field("profileSprite", v.profileSprite);
  r.Field("cityLevel", v.cityLevel);
  r.Field("pawnIndex", v.pawnIndex);
}

void ReadFields(ObjectReader& r, RivalsDataSO& v) {
  r.Field("rivalInfos", v.rivalInfos);
}

}  // namespace game::config

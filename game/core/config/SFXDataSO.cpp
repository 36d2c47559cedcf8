/*
 * Reads both clip-name arrays in file order; either may be empty, neither absent.
 */
#include "game/core/config/SFXDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, SFXDataSO& v) {
  r.Field("Music", v.Music);
  r.Field("sfxClip", v.sfxClip);
}

}  // namespace game::config

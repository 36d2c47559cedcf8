/*
 * Fills the pawn themes from config data, one row per PawnType value.
 */
#include "game/core/config/PawnDataSO.h"

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, PawnDataSO::PawnTheme& v);

void ReadFields(ObjectReader& r, PawnDataSO::PawnTheme& v) {
  r.Field("pawnType", v.pawnType);
  r.Field("persianName", v.persianName);
  r.Field("description", v.description);
  r.Field("characterManager", v.characterManager);
  r.Field("pawnSprite", v.pawnSprite);
  r.Field("lockPawnSprite", v.lockPawnSprite);
  r.Field("pawn3DModel", v.pawn3DModel);
}

void ReadFields(ObjectReader& r, PawnDataSO& v) {
  // Rows must stay in PawnType order, as the pawnType inside a row has no part in the lookup.
  r.Field("pawnTheme", v.pawnTheme);
}

}  // namespace game::config

#pragma once
// The pawn themes, in PawnType order: the theme of a type is the entry at the type's value.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct PawnDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "PawnDataSO";

  struct PawnTheme {
    PawnType pawnType = PawnType::Hat;  // informational; lookups go by position
    std::string persianName;            // name shown to the player
    std::string description;
    std::string characterManager;  // key of the board figure template
    std::string pawnSprite;        // sprite key
    std::string lockPawnSprite;    // sprite key of the not-yet-owned look
    std::string pawn3DModel;       // model key shown by the raid scenes
  };

  std::vector<PawnTheme> pawnTheme;
};

void ReadFields(ObjectReader& r, PawnDataSO& v);

}  // namespace game::config

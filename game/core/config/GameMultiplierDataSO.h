#pragma once
// The dice multiplier ladder: the steps the multiplier button walks through and the dice each step
// needs. Two instances exist: the normal ladder and the high-roller one.

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

struct GameMultiplierDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "GameMultiplierDataSO";

  // One step of the ladder.
  struct MultiplierState {
    int32_t minTotalDice = 0;   // dice the player must hold to be allowed this step
    int32_t maxMultiplier = 0;  // dice spent per roll and the factor on its rewards; at least 1
  };

  std::vector<MultiplierState> multiplierState;  // the steps in ascending order; at least one
};

void ReadFields(ObjectReader& r, GameMultiplierDataSO& v);

}  // namespace game::config

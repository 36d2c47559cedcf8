#pragma once
// The dice multiplier ladder as plain functions of a ladder, the stored
// multiplier and the dice in hand. A ladder lists its steps in ascending
// order; each step names the dice needed to be allowed it and its multiplier.

#include "game/core/config/GameMultiplierDataSO.h"

namespace game::ladder {

using Ladder = config::GameMultiplierDataSO;

// The first step whose multiplier equals `multiplier`, or -1.
int FindCurrentMultiplierIndex(const Ladder& ladder, int multiplier);
// The last step whose dice minimum `totalDice` reaches, or 0 when none does.
int FindEligibleMaxMultiplierIndex(const Ladder& ladder, int totalDice);
// Step `index + 1` exists and `totalDice` reaches its minimum.
bool IsEligibleForNextMultiplier(const Ladder& ladder, int index, int totalDice);
// The multiplier is on the ladder, above the first step, and no higher step is
// allowed by the dice.
bool MultiplierIsMax(const Ladder& ladder, int multiplier, int totalDice);
// What the multiplier button moves to: the next step while the dice allow it,
// else the first step (also for a multiplier that is not on the ladder).
int NextButtonMultiplier(const Ladder& ladder, int multiplier, int totalDice);
// The repair of a multiplier that is not on the ladder: the last step that the
// dice allow and that does not exceed it, else the first step.
int RepairedMultiplier(const Ladder& ladder, int multiplier, int totalDice);

}  // namespace game::ladder

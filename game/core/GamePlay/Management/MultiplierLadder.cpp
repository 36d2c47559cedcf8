/*
 * Stateless rules for choosing a dice multiplier from a ladder of steps, each with a multiplier
 * and the total dice it requires. Callers pass in the current values and store the result
 * themselves. The searches from the top expect both numbers to rise along the ladder.
 */
#include "game/core/GamePlay/Management/MultiplierLadder.h"

namespace game::ladder {

int FindCurrentMultiplierIndex(const Ladder& ladder, int multiplier) {
  const auto& steps = ladder.multiplierState;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].maxMultiplier == multiplier) return static_cast<int>(i);
  }
  // NextButtonMultiplier passes this -1 on, which makes the first step the next one to test.
  return -1;
}

int FindEligibleMaxMultiplierIndex(const Ladder& ladder, int totalDice) {
  const auto& steps = ladder.multiplierState;
  for (std::size_t i = steps.size(); i > 0; --i) {
    if (steps[i - 1].minTotalDice <= totalDice) return static_cast<int>(i - 1);
  }
  return 0;
}

bool IsEligibleForNextMultiplier(const Ladder& ladder, int index, int totalDice) {
  const auto& steps = ladder.multiplierState;
  const long next = static_cast<long>(index) + 1;
  if (next < 0 || next >= static_cast<long>(steps.size())) return false;
  return totalDice >= steps[static_cast<std::size_t>(next)].minTotalDice;
}

bool MultiplierIsMax(const Ladder& ladder, int multiplier, int totalDice) {
  const int current = FindCurrentMultiplierIndex(ladder, multiplier);
  const int eligible = FindEligibleMaxMultiplierIndex(ladder, totalDice);
  // The lowest step never counts as maximum, even when the dice allow nothing higher.
  return current > 0 && current >= eligible;
}

int NextButtonMultiplier(const Ladder& ladder, int multiplier, int totalDice) {
  const auto& steps = ladder.multiplierState;
  if (steps.empty()) return multiplier;
  const int current = FindCurrentMultiplierIndex(ladder, multiplier);
  if (IsEligibleForNextMultiplier(ladder, current, totalDice)) {
    return steps[static_cast<std::size_t>(current + 1)].maxMultiplier;
  }
  // The button wraps around: with steps 1, 2, 5 needing 0, 10, 50 dice, a player with 20 dice goes
  // 1, 2, 1.
  return steps.front().maxMultiplier;
}

int RepairedMultiplier(const Ladder& ladder, int multiplier, int totalDice) {
  const auto& steps = ladder.multiplierState;
  if (steps.empty()) return multiplier;
  for (std::size_t i = steps.size(); i > 0; --i) {
    const auto& step = steps[i - 1];
    // Picks the highest affordable step that does not raise the multiplier: on that ladder, 5 with
    // 20 dice becomes 2.
    if (step.minTotalDice <= totalDice && step.maxMultiplier <= multiplier) {
      return step.maxMultiplier;
    }
  }
  return steps.front().maxMultiplier;
}

}  // namespace game::ladder

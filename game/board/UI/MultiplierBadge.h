#pragma once
// The multiplier badge the board's views share: the high-roller variant
// while that event runs, the top variant at the multiplier's maximum.

namespace game {

// The high-roller event runs now.
bool HighRollerRunning();

template <typename Look>
const Look& MultiplierBadge(bool isMax, const Look& normal, const Look& max,
                            const Look& highRollerNormal, const Look& highRollerMax) {
  if (HighRollerRunning()) return isMax ? highRollerMax : highRollerNormal;
  return isMax ? max : normal;
}

}  // namespace game

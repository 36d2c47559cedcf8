/*
 * Formats a raid's take for display, with its digits grouped by commas.
 */
#include "game/city/Raids/RaidRewardText.h"

#include "engine/core/Math.h"
#include "game/core/GamePlay/Currency/CurrencyManager.h"

namespace game {

// The product is capped instead of wrapping: 12,000 and 3 give " 36,000<sprite=0>".
std::string RaidRewardTotalText(uint64_t amount, uint64_t multiplier) {
  return " " +
         CurrencyManager::GetDigitWithSpecialChar(engine::SaturatingMul(amount, multiplier), ",") +
         "<sprite=0>";
}

std::string RaidRewardMultiText(uint64_t amount, uint64_t multiplier) {
  return CurrencyManager::GetDigitWithSpecialChar(amount, ",") + " × " + std::to_string(multiplier);
}

}  // namespace game

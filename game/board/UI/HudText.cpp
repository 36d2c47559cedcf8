/*
 * Builds the HUD counter strings from a Persian word and digits grouped by the currency manager,
 * and works out how full the dice bar is.
 */
#include "game/board/UI/HudText.h"

#include <algorithm>

#include "game/core/GamePlay/Currency/CurrencyManager.h"

namespace game::hudtext {

std::string Cash(uint64_t money) {
  return CurrencyManager::GetDigitWithSpecialChar(money, ",") + " تومان";
}

std::string Multiplier(int multiplier) {
  return "ضریب " + std::to_string(multiplier);
}

std::string Dice(int capacity, int total) {
  return "تاس " + CurrencyManager::GetDigitWithSpecialChar(int32_t(capacity), ",") + " / " +
         CurrencyManager::GetDigitWithSpecialChar(int32_t(total), ",");
}

float DiceFill(int total, int capacity) {
  // The test comes before the division, so a zero or negative capacity never divides; 1500 dice
  // over a capacity of 1000 give 1.5, held at 1.
  return capacity > 0 ? std::clamp(float(total) / float(capacity), 0.0f, 1.0f) : 1.0f;
}

}  // namespace game::hudtext

// The number helpers of the wallet. Texts are built in logical order for the
// game's right-to-left text components, which keep each run of digits left to
// right and place the runs (and the separators between them) from right to
// left: groups are written lowest first, and a fraction before its point.

#include <array>
#include <string>

#include "game/core/GamePlay/Currency/CurrencyManager.h"

namespace game {
namespace {

std::string GroupDigits(std::string text, const std::string& specialChar) {
  std::string result;
  while (text.size() > 3) {
    result += text.substr(text.size() - 3);
    result += specialChar;
    text.resize(text.size() - 3);
  }
  result += text;
  return result;
}

// Unit words by thousands power (1: thousand ... 4: trillion), each with its
// leading space.
constexpr std::array<const char*, 5> kUnitWords = {"", " هزار", " میلیون", " میلیارد", " تیلیارد"};

}  // namespace

std::string CurrencyManager::GetDigitWithSpecialChar(uint64_t number,
                                                     const std::string& specialChar) {
  return GroupDigits(std::to_string(number), specialChar);
}

std::string CurrencyManager::GetDigitWithSpecialChar(int32_t number,
                                                     const std::string& specialChar) {
  return GroupDigits(std::to_string(number), specialChar);
}

std::string CurrencyManager::GetShortedVersionNumber(uint64_t reward) {
  const std::string full = std::to_string(reward);
  if (full.size() <= 3) return full;

  const std::size_t count = full.size() - 3;  // digits cut off
  const std::size_t unit = (count + 2) / 3;   // thousands power, rounded up
  if (unit >= kUnitWords.size()) {
    // No unit word this large: the whole amount, grouped, rather than
    // leading digits that would read as a small number.
    return GetDigitWithSpecialChar(reward, ",");
  }

  const char d0 = full[0], d1 = full[1], d2 = full[2];
  std::string text;
  switch (count % 3) {
    case 1:  // one digit before the point
      if (d1 == '0') {
        text = {d0};
      } else if (d2 == '0') {
        text = {d1, '.', d0};
      } else {
        text = {d1, d2, '.', d0};
      }
      break;
    case 2:  // two digits before the point
      if (d2 == '0') {
        text = {d0, d1};
      } else {
        text = {d2, '.', d0, d1};
      }
      break;
    default:  // three digits before the point
      text = {d0, d1, d2};
      break;
  }
  return text + kUnitWords[unit];
}

uint64_t CurrencyManager::RoundAmount(uint64_t loseAmount) {
  const std::size_t digits = std::to_string(loseAmount).size();
  const uint64_t step = digits > 4 ? 1000 : digits == 4 ? 100 : 10;
  return loseAmount - loseAmount % step;
}

}  // namespace game

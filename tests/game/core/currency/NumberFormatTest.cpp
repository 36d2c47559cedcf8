// The wallet's number helpers. Texts are in logical order for right-to-left
// components; the comments give what the player reads.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/core/GamePlay/Currency/CurrencyManager.h"

namespace {

using game::CurrencyManager;

// Checks the static number helpers of CurrencyManager against tables of inputs and expected
// results: grouped digits, short amounts, rounding and the choice of a sound. In the texts the
// parts stand in reverse order while the digits inside a part keep theirs, so 1.23 is written
// "23.1" and 1,234 is written "234,1".
TEST(NumberFormat, GroupedDigitsLowestGroupFirst) {
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"},                // 0
      {999, "999"},            // 999
      {1000, "000,1"},         // 1,000
      {1234567, "567,234,1"},  // 1,234,567
      {20500, "500,20"},       // 20,500
      {100000, "000,100"},     // 100,000
      {18446744073709551615ULL, "615,551,709,073,744,446,18"},
  };
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(CurrencyManager::GetDigitWithSpecialChar(number, ","), text) << number;
  }
  // The braces make the argument 64 bits wide; a plain literal would be an int and test the other
  // width.
  EXPECT_EQ(CurrencyManager::GetDigitWithSpecialChar(uint64_t{1234567}, "."), "567.234.1");
}

TEST(NumberFormat, GroupedDigitsOfA32BitNumber) {
  EXPECT_EQ(CurrencyManager::GetDigitWithSpecialChar(int32_t{1000}, ","), "000,1");
  EXPECT_EQ(CurrencyManager::GetDigitWithSpecialChar(int32_t{999}, ","), "999");
  EXPECT_EQ(CurrencyManager::GetDigitWithSpecialChar(int32_t{2147483647}, ","), "647,483,147,2");
  // The minus sign counts as a character, as the text of the number has it.
  EXPECT_EQ(CurrencyManager::GetDigitWithSpecialChar(int32_t{-1000}, ","), "000,-1");
}

TEST(NumberFormat, ShortAmountsWithUnitWords) {
  // At most three digits are kept, so a longer whole part leaves fewer decimals: 1234 gives 1.23,
  // 12345 gives 12.3 and 123456 gives 123. A zero in the second decimal place is dropped, as 1205
  // shows.
  const std::pair<uint64_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1 هزار"},
      {1050, "1 هزار"},      // the first digit after the point is 0: the rest is not looked at
      {1205, "2.1 هزار"},    // 1.2 thousand
      {1234, "23.1 هزار"},   // 1.23 thousand
      {1500, "5.1 هزار"},    // 1.5 thousand
      {12345, "3.12 هزار"},  // 12.3 thousand
      {12000, "12 هزار"},
      {123456, "123 هزار"},
      {999999, "999 هزار"},      // cut, never rounded up
      {1234567, "23.1 میلیون"},  // 1.23 million
      {2000000, "2 میلیون"},
      {123456789, "123 میلیون"},
      {1000000000, "1 میلیارد"},
      {1234567890123ULL, "23.1 تیلیارد"},  // 1.23 trillion
      {999999999999999ULL, "999 تیلیارد"},
  };
  for (const auto& [reward, text] : cases) {
    EXPECT_EQ(CurrencyManager::GetShortedVersionNumber(reward), text) << reward;
  }
}

TEST(NumberFormat, AmountsBeyondTheLargestUnitWordAreShownInFull) {
  // This is one more than the last amount in the table above, 999999999999999. From here the
  // result is the grouped form with commas.
  EXPECT_EQ(CurrencyManager::GetShortedVersionNumber(1000000000000000ULL), "000,000,000,000,000,1");
  EXPECT_EQ(CurrencyManager::GetShortedVersionNumber(18446744073709551615ULL),
            "615,551,709,073,744,446,18");
}

TEST(NumberFormat, RoundAmountByLength) {
  // Low digits are cut to zero, and the length decides how many: one for up to three digits, two
  // for four, three from five on. So 7 gives 0, 999 gives 990, 1234 gives 1200 and 12345 gives
  // 12000.
  const std::pair<uint64_t, uint64_t> cases[] = {
      {0, 0},
      {7, 0},
      {9, 0},
      {10, 10},
      {999, 990},
      {1000, 1000},
      {1234, 1200},
      {9999, 9900},
      {10000, 10000},
      {12345, 12000},
      {99999, 99000},
      {1234567, 1234000},
      {18446744073709551615ULL, 18446744073709551000ULL},
  };
  for (const auto& [amount, rounded] : cases) {
    EXPECT_EQ(CurrencyManager::RoundAmount(amount), rounded) << amount;
  }
}

TEST(NumberFormat, TournamentSoundsByMultiplier) {
  using game::SoundType;
  // 2 and 3 share a sound. Multipliers without a sound of their own, here 4 and 0, get the same
  // one as 20.
  const std::pair<int, SoundType> cases[] = {
      {1, SoundType::Tournament_Rewardbar_1x},      {2, SoundType::Tournament_Rewardbar_2x3x},
      {3, SoundType::Tournament_Rewardbar_2x3x},    {5, SoundType::Tournament_Rewardbar_5x},
      {4, SoundType::Tournament_Rewardbar_10x20x},  {0, SoundType::Tournament_Rewardbar_10x20x},
      {20, SoundType::Tournament_Rewardbar_10x20x},
  };
  for (const auto& [multi, sound] : cases) {
    EXPECT_EQ(CurrencyManager::GetTournamentSoundType(multi), sound) << multi;
  }
}

}  // namespace

#pragma once
// The two amount lines of the raid reward panels (heist and shutdown): the
// take times the dice multiplier, and the take with the multiplier beside it.

#include <cstdint>
#include <string>

namespace game {

// " " + the total grouped with "," + the cash sprite.
std::string RaidRewardTotalText(uint64_t amount, uint64_t multiplier);
// The take grouped with "," and the multiplier: "12,000 × 1".
std::string RaidRewardMultiText(uint64_t amount, uint64_t multiplier);

}  // namespace game

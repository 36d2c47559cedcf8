/*
 * Works out discounted costs from a fixed percentage table, using integers throughout so that no
 * floating-point error can tip a rounding.
 */
#include "game/events/BuilderBash/BuilderBashModel.h"

#include <algorithm>
#include <limits>

namespace game {

const std::vector<int32_t>& BuilderBashModel::DiscountPerBuilding() {
  static const std::vector<int32_t> discounts{50, 40, 30, 20, 10};
  return discounts;
}

int32_t BuilderBashModel::DiscountedCost(int buildingIndex, int32_t baseCost) {
  const auto& discounts = DiscountPerBuilding();
  if (buildingIndex < 0 || buildingIndex >= static_cast<int>(discounts.size())) return baseCost;
  const int64_t keep = 100 - discounts[static_cast<std::size_t>(buildingIndex)];
  // Widened to 64 bits first, because a large 32-bit cost times up to 90 would overflow.
  const int64_t scaled = int64_t(baseCost) * keep;  // the cost in hundredths
  int64_t whole = scaled / 100;
  int64_t rest = scaled % 100;
  // Division truncates toward zero: -15 at 10 % gives -1350, so -13 rest -50, which becomes -14
  // rest 50 and stays at the even -14.
  if (rest < 0) {  // a negative cost rounds the same way as a positive one
    whole -= 1;
    rest += 100;
  }
  if (rest > 50 || (rest == 50 && whole % 2 != 0)) whole += 1;
  return static_cast<int32_t>(std::clamp<int64_t>(whole, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace game

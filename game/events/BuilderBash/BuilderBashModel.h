#pragma once
// Builder bash's data: the discount by building position (50 % on a city's
// first landmark down to 10 % on its fifth) and the discounted cost.

#include <cstdint>
#include <vector>

namespace game {

class BuilderBashModel {
 public:
  // Percent off by building index, 0 to 4.
  static const std::vector<int32_t>& DiscountPerBuilding();

  // `baseCost` less the building's discount, in exact integer arithmetic,
  // rounded half to even (1001 at 50 % costs 500, 15 at 10 % costs 14); a
  // building outside the list is not discounted.
  static int32_t DiscountedCost(int buildingIndex, int32_t baseCost);
};

}  // namespace game

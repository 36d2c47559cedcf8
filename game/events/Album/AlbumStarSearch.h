#pragma once
// The choice of duplicate stars that pays an album chest: the copies whose
// star values add up to the price exactly, else the smallest sum above it.
//
//   auto spend = AlbumStarSearch::GetClosestTotal({4, 3, 3}, 6);   // {3, 3}

#include <optional>
#include <vector>

namespace game {

class AlbumStarSearch {
 public:
  // The numbers (one per copy) to spend for `targetTotal`: the first exact
  // selection of the search, else the first with the smallest sum above the
  // target; nothing when all of them together stay below it. A target of 0
  // or less spends nothing (an empty selection).
  static std::optional<std::vector<int>> GetClosestTotal(std::vector<int> numbers, int targetTotal);

  // Depth first over `numbers` (sorted from high to low), taking a number
  // before leaving it out; true once an exact selection is found. At one
  // depth a number equal to the one just tried there is not tried again:
  // such selections hold the same values, so the result is the same and the
  // work stays bounded by the count combinations of the few star values.
  static bool FindCombinations(const std::vector<int>& numbers, int targetTotal, int sumSoFar,
                               std::size_t index, std::vector<int>& currentSelection,
                               std::optional<std::vector<int>>& bestSelection);
};

}  // namespace game

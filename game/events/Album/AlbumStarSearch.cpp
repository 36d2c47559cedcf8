/*
 * Searches selections of star values recursively, keeping the best one reached so far and stopping
 * at the first exact sum. For {4, 3, 3} and 6 it first keeps 4 + 3 = 7, then replaces it with 3 +
 * 3 = 6 and stops.
 */
#include "game/events/Album/AlbumStarSearch.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace game {

namespace {

int Sum(const std::vector<int>& numbers) {
  return std::accumulate(numbers.begin(), numbers.end(), 0);
}

}  // namespace

std::optional<std::vector<int>> AlbumStarSearch::GetClosestTotal(std::vector<int> numbers,
                                                                 int targetTotal) {
  // Sorting puts equal values side by side, which the duplicate check in the search relies on.
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  std::vector<int> current;
  std::optional<std::vector<int>> best;
  FindCombinations(numbers, targetTotal, 0, 0, current, best);
  return best;
}

bool AlbumStarSearch::FindCombinations(const std::vector<int>& numbers, int targetTotal,
                                       int sumSoFar, std::size_t index,
                                       std::vector<int>& currentSelection,
                                       std::optional<std::vector<int>>& bestSelection) {
  if (sumSoFar >= targetTotal) {
    if (sumSoFar == targetTotal || !bestSelection || sumSoFar < Sum(*bestSelection))
      bestSelection = currentSelection;
    return sumSoFar == targetTotal;
  }
  for (std::size_t i = index; i < numbers.size(); ++i) {
    // `i > index` still lets an equal copy be taken one level deeper, as the second 3 in 3 + 3.
    if (i > index && numbers[i] == numbers[i - 1]) continue;
    currentSelection.push_back(numbers[i]);
    if (FindCombinations(numbers, targetTotal, sumSoFar + numbers[i], i + 1, currentSelection,
                         bestSelection))
      return true;
    currentSelection.pop_back();
  }
  return false;
}

}  // namespace game

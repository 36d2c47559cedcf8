/*
 * Stores routes in the order they were added, which is also the order they are served in, and
 * reports duplicates.
 */
#include "tools/backend/src/RouteTable.h"

namespace localbackend {

void RouteTable::Add(std::string method, std::string pattern, Handler handler) {
  routes_.push_back({std::move(method), std::move(pattern), std::move(handler), feature_});
}

// Compares pattern text, not what the expressions match. Three equal routes give three entries,
// one per pair.
std::vector<std::string> RouteTable::Clashes() const {
  std::vector<std::string> clashes;
  for (std::size_t i = 0; i < routes_.size(); ++i)
    for (std::size_t j = i + 1; j < routes_.size(); ++j)
      if (routes_[i].method == routes_[j].method && routes_[i].pattern == routes_[j].pattern)
        clashes.push_back(routes_[i].method + " " + routes_[i].pattern + " (" + routes_[i].feature +
                          ", " + routes_[j].feature + ")");
  return clashes;
}

}  // namespace localbackend

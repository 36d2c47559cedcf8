#pragma once
// The row pool of the leaderboard panels: kept between fills, surplus rows
// destroyed from the end, new ones made by `make(index)` and appended.

#include <cstddef>
#include <vector>

#include "engine/app/Engine.h"

namespace game {

template <typename Row, typename Make>
void FitRowPool(engine::Engine& engine, std::vector<Row>& pool, std::size_t count, Make make) {
  while (pool.size() > count) {
    engine.DestroyImmediate(pool.back().root);
    pool.pop_back();
  }
  while (pool.size() < count) pool.push_back(make(pool.size()));
}

}  // namespace game

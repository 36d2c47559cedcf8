#pragma once
// The one seeded source of randomness (xoshiro256**). A fixed seed replays a
// game exactly; the mapping to ranges is our own so it never depends on the
// standard library's distributions.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { SetSeed(seed); }
  void SetSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  uint64_t NextU64();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Float in [min, max], both ends included.
  float Range(float min, float max);

  template <typename T>
  void Shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) {
      std::size_t j = static_cast<std::size_t>(Below(i));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  uint64_t Below(uint64_t bound);  // unbiased in [0, bound)
  uint64_t seed_ = 1;
  uint64_t s_[4]{};
};

}  // namespace engine

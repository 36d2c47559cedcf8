/*
 * Turns one 64-bit seed into a repeatable stream: SetSeed spreads it over the four state words,
 * NextU64 advances them, and Value, Below and both Range overloads draw from that, so the order of
 * calls decides what each gets.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::SetSeed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 gives both 0 and 1 exactly.
  return float(NextU64() >> 40) / float((1u << 24) - 1);
}

uint64_t Random::Below(uint64_t bound) {
  if (bound <= 1) return 0;
  // Largest multiple of bound within reach; draws at or above it are redrawn, so the modulo
  // favours no remainder. For bound 10 the top six values are rejected.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  return r % bound;
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
  return int(int64_t(min) + int64_t(Below(span)));
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

}  // namespace engine

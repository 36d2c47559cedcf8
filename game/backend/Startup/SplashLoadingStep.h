#pragma once
// The splash's eight loading steps and their weights on its progress bar
// (they add up to 1).

#include <array>
#include <cstdint>

namespace game {

enum class SplashLoadingStep : int32_t {
  Free = 0,
  Update = 1,
  AddressableCities = 2,
  AddressableMapIcons = 3,
  AddressableBoard = 4,
  OnlineLiveOps = 5,
  ServerTime = 6,
  OnlineOffers = 7,
};

inline constexpr int kSplashLoadingStepCount = 8;
inline constexpr std::array<float, kSplashLoadingStepCount> kSplashStepWeights = {
    0.20f, 0.20f, 0.15f, 0.18f, 0.15f, 0.06f, 0.04f, 0.02f};

const char* SplashLoadingStepName(SplashLoadingStep step);

}  // namespace game

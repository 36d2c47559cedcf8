#pragma once
// The shutdown's reward panel: fills and opens it; its collect button pays
// and leaves the shutdown. Every operation does nothing by default.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class IShutdownRewardManager {
 public:
  enum class ShutdownRewardParticleType { SmallExplode = 0, BigExplode = 1 };
  virtual ~IShutdownRewardManager() = default;
  virtual void SetShutDownReward(uint64_t /*rewardAmount*/, ShutdownRewardParticleType /*type*/,
                                 const std::string& /*rewardString*/,
                                 std::function<void()> /*beforeUnloadAction*/,
                                 std::function<void()> /*afterUnloadAction*/) {}
  // Runs once at the collect, before the reward is paid, so that the state it
  // writes is saved in the payment's own commit (the reward opened last).
  virtual void SetBeforeCollect(std::function<void()> /*beforeCollect*/) {}
};

}  // namespace game

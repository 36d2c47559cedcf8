#pragma once
// What the next-heist icon shows: the multiplier (and whether it is the
// highest), the bank's base reward and the rival. Each setter runs its
// change action only when the value really changes.

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class NextHeistModel {
 public:
  struct RivalInfo {
    std::string name;
    std::string picture;  // sprite key
    bool operator==(const RivalInfo&) const = default;
  };

  std::function<void()> OnMultiplierChange;
  std::function<void()> OnRewardChange;
  std::function<void()> OnRivalInfoChange;

  bool isMaxMultiplier() const { return isMaxMultiplier_; }
  int32_t multiplier() const { return multiplier_; }
  uint64_t rewardAmount() const { return rewardAmount_; }
  const RivalInfo& rivalInfo() const { return rivalInfo_; }

  void SetIsMaxMultiplier(bool value);
  void SetMultiplier(int32_t value);
  void SetRewardAmount(uint64_t value);
  void SetRivalInfo(RivalInfo value);

  void ClearActions();
  // Runs the three actions, multiplier, reward, rival.
  void ForceExecuteActions();

 private:
  static void Run(const std::function<void()>& action) {
    if (action) action();
  }
  bool isMaxMultiplier_ = false;
  int32_t multiplier_ = 0;
  uint64_t rewardAmount_ = 0;
  RivalInfo rivalInfo_;
};

}  // namespace game

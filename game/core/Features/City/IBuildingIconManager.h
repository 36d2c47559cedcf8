#pragma once

#include <cstdint>

namespace game {

// The Build button's badge: how many builds the cash affords.
class IBuildingIconManager {
 public:
  virtual ~IBuildingIconManager() = default;
  virtual void SetData() {}
  virtual int32_t GetBuildNotifCount(uint64_t /*totalMoney*/) { return 0; }
  virtual void CheckForAvailableBuild(uint64_t /*totalMoney*/) {}
  // Shows the badge with `number`, or hides it.
  virtual void SetBuildIconState(bool /*state*/, int32_t /*number*/) {}
  // Replays the build button's animation for the badge shown.
  virtual void PlayCorrectBuildAnimation() {}
};

}  // namespace game

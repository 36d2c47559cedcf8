#pragma once
// The build button's badge.
// Stand-in until the build view is built: it offers what the player state store
// and the gameplay hub call, and does nothing. The feature's own issue fills
// in these operations here; callers keep calling them as they are.

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

class BuildingIconManager : public engine::Component {
 public:
  // Takes the current city's building data and name for the badge.
  virtual void SetData() {}
  // Landmarks of the current city whose next upgrade (or repair) `totalMoney` covers.
  virtual int32_t GetBuildNotifCount(uint64_t /*totalMoney*/) { return 0; }
  // Shows the badge with that count (hidden at 0) when no tutorial runs.
  virtual void CheckForAvailableBuild(uint64_t /*totalMoney*/) {}
};

}  // namespace game

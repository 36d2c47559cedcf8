#pragma once
// What the other layers call of `IShutdownManager`. Every operation does nothing by default.

#include <cstdint>
#include <string>

#include "game/core/Features/City/IShutdownRewardManager.h"

namespace engine {
class Transform;
}

namespace game {

class IShutdownManager {
 public:
  struct ShutdownData {
    uint64_t shutdownReward = 0;  // the player's city's full reward
    std::string rivalSprite;
  };
  virtual ~IShutdownManager() = default;
  // Sets the shutdown up and sends "Gameplay/Shutdown/Enter".
  virtual void Initialize() {}
  // The shutdown tutorial's hooks: targets clickable or not, targets that
  // only attack, the reward and rival it pays with, where it points.
  virtual void SetTargetState(bool /*state*/) {}
  virtual void SetTargetsOnlyAnimationOnClick() {}
  virtual ShutdownData GetShutdownData() { return {}; }
  virtual engine::Transform* BottomImageTransform() { return nullptr; }
  virtual IShutdownRewardManager* RewardManager() { return nullptr; }
};

}  // namespace game

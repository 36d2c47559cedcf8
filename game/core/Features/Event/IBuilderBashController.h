#pragma once
// What the other layers call of `IBuilderBashController`. Every operation does nothing by default.

#include <cstdint>
#include <string>

namespace engine {
class Transform;
}

namespace game {

class IBuilderBashController {
 public:
  virtual ~IBuilderBashController() = default;
  virtual void IncreaseDiscountTime(int durationMinutes);
  virtual void Initialize() {}
  // The session discount on landmark upgrades is valid now.
  virtual bool IsSessionDiscountValid() const { return false; }
  // A landmark's upgrade cost after the discount, and the badge picture
  // (a sprite key, "" for none) of the landmark at `buildingIndex`.
  virtual int32_t GetDiscountedUpgradeCost(int /*buildingIndex*/, int32_t cost) { return cost; }
  virtual std::string GetDiscountSprite(int /*buildingIndex*/) { return {}; }
  // The discount's particles over the landmark being built, the
  // `buildingIndex`th of its city.
  virtual void SpawnUpgradeParticles(engine::Transform* /*building*/, int /*buildingIndex*/) {}
  virtual void OnLeaveBuildScene() {}
};

}  // namespace game

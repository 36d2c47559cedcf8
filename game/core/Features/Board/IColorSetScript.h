#pragma once
// The colour sets of the tiles. Every operation does nothing by default.

namespace game {

class IColorSetScript {
 public:
  virtual ~IColorSetScript() = default;
  // Subscribes to the rent and tournament rewards and collects the colour tiles.
  virtual void SetupColorTileScript() {}
  // Checks every colour's set.
  virtual void TriggerColorSetActivation() {}
};

}  // namespace game

#pragma once
// What the other layers call of `IShieldManager`. Every operation does nothing by default.

namespace game {

class IShieldManager {
 public:
  virtual ~IShieldManager() = default;
  // Places the shield pick-ups on their tiles.
  virtual void CreateShieldTiles() {}
};

}  // namespace game

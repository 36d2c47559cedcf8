#pragma once
// What the other layers call of `IHeistManager`. Every operation does nothing by default.

namespace game {

class IHeistManager {
 public:
  virtual ~IHeistManager() = default;
  // Sets up the heist scene and sends "Gameplay/Heist/Enter".
  virtual void Initialize() {}
};

}  // namespace game

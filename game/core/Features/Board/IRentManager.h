#pragma once
// The rent targets on the tiles. Every operation does nothing by default.

namespace game {

class IRentManager {
 public:
  virtual ~IRentManager() = default;
  // Places the saved rent targets on their tiles (gameplay-scene start).
  virtual void CreateRentTiles() {}
  // Places one more rent target (a level-up raised "BoardRentCount").
  virtual void AddRent() {}
};

}  // namespace game

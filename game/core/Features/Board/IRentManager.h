#pragma once
// The rent targets on the tiles. Every operation does nothing by default.

namespace game {

class IRentManager {
 public:
  virtual ~IRentManager() = default;
  // Places the saved rent targets on their tiles (gameplay-scene start).
  virtual void CreateRentTiles() {}
  // Places the rent targets the count gained ("BoardRentCount" or
  // "RentFrenzyTokenCount" was raised).
  virtual void AddRent() {}
  // Takes away the targets the count lost (a rent frenzy ended).
  virtual void RemoveRent() {}
};

}  // namespace game

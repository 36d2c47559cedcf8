#pragma once
// What the other layers call of `ILandmarkRushController`. Every operation does nothing by default.

namespace game {

class ILandmarkRushController {
 public:
  virtual ~ILandmarkRushController() = default;
  virtual void IncreaseLandmarkRushTime(int durationMinutes);
  virtual void Initialize() {}
  // A landmark reached its top level undamaged.
  virtual void CompletedBuilding() {}
  // Pays the rush's reward when it is due (back on the board).
  virtual void CheckForReward() {}
};

}  // namespace game

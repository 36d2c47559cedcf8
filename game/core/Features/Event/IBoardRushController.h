#pragma once
// What the other layers call of `IBoardRushController`. Every operation does nothing by default.

namespace game {

class IBoardRushController {
 public:
  virtual ~IBoardRushController() = default;
  // Starts Board Rush, or extends it, by `durationMinutes`. The power-ups'
  // extensions log by default that the event is not built (UnbuiltPowerUp.cpp).
  virtual void IncreaseBoardRushTime(int durationMinutes);
  virtual void HanldeBoardRushOnNewCity() {}
};

}  // namespace game

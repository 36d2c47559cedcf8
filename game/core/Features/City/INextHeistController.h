#pragma once

#include <cstdint>

namespace game {

// The next heist's reward shown on the board.
class INextHeistController {
 public:
  virtual ~INextHeistController() = default;
  // Whether the mega heist runs (never in the first city).
  virtual bool IsMegaHeistActive() { return false; }
  // Rebuilds the icon (the heist tutorial has been seen).
  virtual void Activate() {}
  // Shows the multiplier badge of the icon in use.
  virtual void ActivateMultiplier() {}
  // Enables or disables both icons' buttons.
  virtual void NextHeistIconActivation(bool /*state*/) {}
  virtual void UpdateMultiplier(int32_t /*multi*/) {}
  virtual void CheckForMegaHeist() {}
  virtual void UpdateReward() {}
  // Starts the mega heist, or extends it, by `durationMinutes` (by default:
  // logs that the event is not built, UnbuiltPowerUp.cpp).
  virtual void IncreaseMegaHeistTime(int durationMinutes);
  // Whether the next heist is a mega heist (decided once until reset).
  virtual bool ShouldUserEnterMegaHeist() { return false; }
  // Refreshes the next-heist rival's name and picture.
  virtual void UpdateRivalIndex() {}
  // Forgets the cached mega decision (a heist was won), so the next one decides anew.
  virtual void ResetGeneratedEnterMegaHeist() {}
};

}  // namespace game

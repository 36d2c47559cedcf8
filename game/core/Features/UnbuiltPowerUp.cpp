// The power-up extensions' defaults, out of line so that the interfaces'
// includers need not include the log.

#include "game/core/Features/UnbuiltPowerUp.h"

#include "game/core/Features/CityFeatures.h"
#include "game/core/Features/EventFeatures.h"

namespace game {

// Changes no event state: a call with 15 logs "Power up MegaHeist: the event is not built yet; 15
// minutes were claimed and not granted". The minutes are printed as passed, with no range check.
void INextHeistController::IncreaseMegaHeistTime(int durationMinutes) {
  LogUnbuiltPowerUp("MegaHeist", durationMinutes);
}
void IBoardRushController::IncreaseBoardRushTime(int durationMinutes) {
  LogUnbuiltPowerUp("BoardRush", durationMinutes);
}
void IBuilderBashController::IncreaseDiscountTime(int durationMinutes) {
  LogUnbuiltPowerUp("BuilderBash", durationMinutes);
}
// Each default passes its own label, and in the log that label is all that tells one event's lost
// minutes from another's, so it must stay distinct.
void ICashGrabController::IncreaseCashGrabTime(int durationMinutes) {
  LogUnbuiltPowerUp("CashGrab", durationMinutes);
}
void IHighRollerController::IncreaseHighRollerTime(int durationMinutes) {
  LogUnbuiltPowerUp("HighRoller", durationMinutes);
}
void ILandmarkRushController::IncreaseLandmarkRushTime(int durationMinutes) {
  LogUnbuiltPowerUp("LandmarkRush", durationMinutes);
}
void IRentFrenzyController::IncreaseRentFrenzyTime(int durationMinutes) {
  LogUnbuiltPowerUp("RentFrenzy", durationMinutes);
}
void IRollMatchController::IncreaseRollMatchTime(int durationMinutes) {
  LogUnbuiltPowerUp("RollMatch", durationMinutes);
}

}  // namespace game

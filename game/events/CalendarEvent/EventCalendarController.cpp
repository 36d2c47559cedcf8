/*
 * Decides which of today's power-up events are due and starts them. Start and outside callers go
 * through CheckPowerupActivation, which defers to the end of the frame and then calls
 * RunActivationCheck. That moves the calendar day on if needed, asks DueEvents for the list and
 * hands each type to ActivatePowerUp. The time of the last completed check, kept in the saved
 * document, is what stops a later check from starting the same window again, so it must be written
 * only after the events have been handled.
 */
#include "game/events/CalendarEvent/EventCalendarController.h"

#include <sstream>

#include "engine/core/Log.h"
#include "game/core/Features/City/INextHeistController.h"
#include "game/core/Features/Event/IBoardRushController.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/Event/IRentFrenzyController.h"
#include "game/core/Features/Event/IRollMatchController.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/EnumTraits.h"

namespace game {

using config::PowerUpType;

void EventCalendarController::Start() {
  CheckPowerupActivation();
}

// Creation is tried once. If it gives no model, every later call returns false without trying
// again.
bool EventCalendarController::EnsureModel() {
  if (!created_) {
    created_ = true;
    if (DataManager* data = DataManager::Instance()) _model = EventCalendarModel::Create(*data);
  }
  return _model.has_value();
}

void EventCalendarController::CheckPowerupActivation() {
  if (!EnsureModel()) return;
  StartCoroutine(ActivationCheck());
}

engine::Routine EventCalendarController::ActivationCheck() {
  // The clock is read after this wait, so the check uses the time at the end of the frame, not
  // that of the request.
  co_await engine::EndOfFrame();
  if (DataManager* data = DataManager::Instance()) RunActivationCheck(data->Clock().Now());
}

bool EventCalendarController::CheckIfDateIsInsideDayInterval(
    const config::EventCalendarDataSO::DayInterval& window, const engine::DateTime& compareTime) {
  const config::TimeOfDay& start = window.startTime;
  const config::TimeOfDay& end = window.endTime;
  // For 09:00 to 12:00, 09:00 is inside and 12:00 is not.
  if (start <= end) return start <= compareTime && compareTime < end;
  // For 22:00 to 02:00, 23:00 passes the first test and 01:00 the second, while 12:00 fails both.
  return compareTime >= start || compareTime < end;
}

std::vector<PowerUpType> EventCalendarController::DueEvents(
    const engine::DateTime& now, const engine::DateTime& lastActivation,
    const engine::DateTime& resetTime) const {
  std::vector<PowerUpType> due;
  const auto* today = _model->TodayEvents();
  if (today == nullptr) return due;
  // Windows hold only times of day, so a check at the same hour some days ago would look like one
  // in today's window. A last check more than a day before the coming reset is therefore treated
  // as missed. With the reset at 00:00 on the 11th, a check on the 9th at 10:00 is missed, and
  // every window that holds now is due.
  const bool missed = lastActivation < resetTime.AddDays(-1);
  for (const auto& event : *today) {
    if (!CheckIfDateIsInsideDayInterval(event.daySchedules, now)) continue;
    // For a window of 09:00 to 12:00 and now at 10:00, a last check at 08:00 the same day makes
    // the event due; one at 09:30 does not.
    if (missed || !CheckIfDateIsInsideDayInterval(event.daySchedules, lastActivation))
      due.push_back(event.powerUpType);
  }
  return due;
}

void EventCalendarController::RunActivationCheck(const engine::DateTime& now) {
  if (!EnsureModel()) return;
  // A reference into the model, so the changes made below are the ones SaveData finds.
  EventCalendarJsonData& doc = _model->DataJson();
  // The day reset: one step however many days went by, city gate or not.
  if (now > doc.PowerupsResetTime) {
    // The next reset is worked out from now, not by stepping the old one, so after ten days away a
    // single check catches up and the counter still moves by one.
    doc.PowerupsResetTime = _model->NextResetTime(now);
    doc.PowerupsDayCounter += 1;
  }
  // Saved before the early returns below, so the day step is kept even when no event can start.
  _model->SaveData();
  // A clock set back behind the last check starts nothing.
  if (doc.PowerupsLastActivationTime > now) return;
  if (!_model->IsEventCalendarActive()) return;
  if (_model->TodayEvents() == nullptr) {
    engine::Log::Error("The event calendar has no day ", _model->PowerupsDay(),
                       "; no event starts");
    return;
  }
  // The list is complete before the first event starts and is based on the previous check's time,
  // so that time may be replaced only after the loop. A type without a duration ends the check
  // here and leaves the time as it was.
  for (PowerUpType type : DueEvents(now, doc.PowerupsLastActivationTime, doc.PowerupsResetTime)) {
    if (!ActivatePowerUp(type)) return;
  }
  doc.PowerupsLastActivationTime = now;
  _model->SaveData();
  // The started events and the check that started them are saved together,
  // so a kill cannot leave the events started and the check unrecorded.
  if (DataManager* data = DataManager::Instance()) data->CommitPlayerState();
}

bool EventCalendarController::ActivatePowerUp(PowerUpType powerUpType) {
  // Counts as handled, so an empty calendar entry does not stop the events after it.
  if (powerUpType == PowerUpType::None) return true;
  if (!EnsureModel()) return false;
  const std::optional<int> minutes = _model->PowerUpDuration(powerUpType);
  if (!minutes) {
    engine::Log::Error("The event calendar has no duration for ", config::EnumName(powerUpType),
                       "; the check stops");
    return false;
  }
  const int m = *minutes;
  const PowerUpEvents& events = powerUpEvents;
  switch (powerUpType) {
    case PowerUpType::MegaHeist:
      // The mega heist belongs to the city: reached through the hub.
      if (GameManager* hub = GameManager::instance(); hub && hub->nextHeistController)
        hub->nextHeistController->IncreaseMegaHeistTime(m);
      break;
    case PowerUpType::CashGrab:
      if (events.cashGrab) events.cashGrab->IncreaseCashGrabTime(m);
      break;
    case PowerUpType::RollMatch:
      if (events.rollMatch) events.rollMatch->IncreaseRollMatchTime(m);
      break;
    case PowerUpType::RentFrenzy:
      if (events.rentFrenzy) events.rentFrenzy->IncreaseRentFrenzyTime(m);
      break;
    case PowerUpType::BoardRush:
      if (events.boardRush) events.boardRush->IncreaseBoardRushTime(m);
      break;
    case PowerUpType::HighRoller:
      if (events.highRoller) events.highRoller->IncreaseHighRollerTime(m);
      break;
    case PowerUpType::LandmarkRush:
      if (events.landmarkRush) events.landmarkRush->IncreaseLandmarkRushTime(m);
      break;
    case PowerUpType::BuilderBash:
      if (events.builderBash) events.builderBash->IncreaseDiscountTime(m);
      break;
    case PowerUpType::None:
      break;
  }
  // Also reached when the controller for the type is not wired: the event is skipped and the check
  // goes on.
  return true;
}

namespace {

std::string TimeText(const engine::DateTime& t) {
  return t.ToString("yyyy-MM-dd HH:mm:ss");
}

}  // namespace

// Writes one log entry per sample time and starts nothing.
void EventCalendarController::TestTodayEvents() {
  if (!EnsureModel()) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const engine::DateTime today = data->Clock().Now().Date();
  // Hours from midnight today. Pairs such as 12.4916667 and 12.5083333 fall half a minute either
  // side of 12:30, to show a window's edge, and values above 24 run into tomorrow: 28.5083333 is
  // about 04:30.
  const double hours[] = {4.5,        7,          10,         12.4916667, 12.5083333,
                          17.5083333, 22.5083333, 23.5083333, 24.5083333, 28.5083333};
  const auto* events = _model->TodayEvents();
  for (double h : hours) {
    const engine::DateTime at = today.AddHours(h);
    std::ostringstream line;
    line << TimeText(at);
    bool any = false;
    if (events != nullptr) {
      for (const auto& e : *events) {
        if (!CheckIfDateIsInsideDayInterval(e.daySchedules, at)) continue;
        if (!any) line << " active events:\n";
        any = true;
        line << config::EnumName(e.powerUpType) << "\n";
      }
    }
    if (!any) line << " no active events";
    engine::Log::Error(line.str());
  }
}

// Tries each sample time against a range of last-check times through DueEvents, which only reads,
// so no event starts and the saved check time stays.
void EventCalendarController::TestActivationTime() {
  if (!EnsureModel()) return;
  DataManager* data = DataManager::Instance();
  if (data == nullptr) return;
  const engine::DateTime today = data->Clock().Now().Date();
  const double hours[] = {4.5,        7,          10,         12.4916667, 12.5083333, 17.5083333,
                          20.5083333, 22.4916667, 22.5083333, 23.5083333, 24.5083333, 26.5083333};
  // Hours from the sample time back to the supposed last check: -0.05 is three minutes earlier,
  // -72 three days. The longer ones exercise the missed-day rule.
  const double offsets[] = {-0.05, -0.1, -1, -3, -6, -12, -18, -24, -30, -72};
  for (double h : hours) {
    const engine::DateTime at = today.AddHours(h);
    std::ostringstream message;
    message << "current Time: " << TimeText(at) << "\n";
    for (double offset : offsets) {
      message << "\t" << offset << "\n";
      // The stored reset time is used for every sample, including those that fall on tomorrow's
      // date.
      for (PowerUpType type :
           DueEvents(at, at.AddHours(offset), _model->DataJson().PowerupsResetTime))
        message << "\t\t" << config::EnumName(type) << "\n";
    }
    engine::Log::Error(message.str());
  }
}

}  // namespace game

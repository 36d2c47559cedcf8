#pragma once
// The power-up event calendar: a loop of calendar days kept on the device,
// each listing power-up events with a daily window. A check (when the
// component starts with the gameplay scene and when a new city is unlocked)
// starts, or extends, every event of today whose window holds the local
// time and that no earlier check of the same window started.
//
// The day counter moves on by one at each check that finds a new calendar
// day begun, however many days went by. A clock set back behind the last
// check starts nothing, and below the configured city nothing starts and
// the last check's time stays, so the first check in the city counts as the
// day's first.

#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/Features/Event/IBoardRushController.h"
#include "game/core/Features/Event/IBuilderBashController.h"
#include "game/core/Features/Event/ICashGrabController.h"
#include "game/core/Features/Event/IEventCalendarController.h"
#include "game/core/Features/Event/IHighRollerController.h"
#include "game/core/Features/Event/ILandmarkRushController.h"
#include "game/core/Features/Event/IRentFrenzyController.h"
#include "game/core/Features/Event/IRollMatchController.h"
#include "game/events/CalendarEvent/EventCalendarModel.h"

namespace game {

class EventCalendarController : public engine::Component, public IEventCalendarController {
 public:
  // The power-up events it starts: its siblings, wired by the events' build
  // entry. A missing one starts nothing.
  struct PowerUpEvents {
    ICashGrabController* cashGrab = nullptr;
    IRollMatchController* rollMatch = nullptr;
    IRentFrenzyController* rentFrenzy = nullptr;
    IBoardRushController* boardRush = nullptr;
    IHighRollerController* highRoller = nullptr;
    ILandmarkRushController* landmarkRush = nullptr;
    IBuilderBashController* builderBash = nullptr;
  };
  PowerUpEvents powerUpEvents;

  // Runs the activation check at the end of the current frame.
  void CheckPowerupActivation() override;
  // The check itself, at the local time `now`.
  void RunActivationCheck(const engine::DateTime& now);
  // Starts (or extends) one event for its configured minutes; false when
  // the type has no minutes configured.
  bool ActivatePowerUp(config::PowerUpType powerUpType);

  // Inside the window: start included, end excluded; a window whose start
  // is after its end crosses midnight; start equal to end holds nothing.
  static bool CheckIfDateIsInsideDayInterval(const config::EventCalendarDataSO::DayInterval& window,
                                             const engine::DateTime& compareTime);

  // Developer checks, logged as errors: today's events at sample times, and
  // what a check would start at sample times for several last-check ages.
  void TestTodayEvents();
  void TestActivationTime();

  // Creates the model on first use from the registry's calendar and the
  // saved document; false when no calendar is configured.
  bool EnsureModel();
  EventCalendarModel* model() { return _model ? &*_model : nullptr; }

 protected:
  void Start() override;

 private:
  engine::Routine ActivationCheck();
  // The events a check at `now` would start, for a last check at `lastActivation`.
  std::vector<config::PowerUpType> DueEvents(const engine::DateTime& now,
                                             const engine::DateTime& lastActivation,
                                             const engine::DateTime& resetTime) const;

  std::optional<EventCalendarModel> _model;
  bool created_ = false;
};

}  // namespace game

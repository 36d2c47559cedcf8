// A virtual week of the shipped calendar in the whole game: from a given
// date, a check inside each window of each calendar day starts that event,
// whose icon shows on a side menu with its countdown.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/city/Heist/NextHeistController.h"
#include "game/city/Heist/NextHeistView.h"
#include "game/events/BoardRush/BoardRushController.h"
#include "game/events/BoardRush/BoardRushView.h"
#include "game/events/BuilderBash/BuilderBashController.h"
#include "game/events/BuilderBash/BuilderBashView.h"
#include "game/events/CalendarEvent/EventCalendarController.h"
#include "game/events/CashGrab/CashGrabController.h"
#include "game/events/HighRoller/HighRollerController.h"
#include "game/events/HighRoller/HighRollerView.h"
#include "game/events/LandmarkRush/LandmarkRushController.h"
#include "game/events/LandmarkRush/LandmarkRushView.h"
#include "game/events/LiveOps/PowerUpPanel.h"
#include "game/events/RentFrenzy/RentFrenzyController.h"
#include "game/events/RollMatch/RollMatchController.h"
#include "game/events/RollMatch/RollMatchView.h"
#include "tests/support/GameWorld.h"

namespace gametest {
namespace {

using game::config::PowerUpType;

// Walks through the seven calendar days in order, sets the clock five minutes into each event's
// window, runs one activation check and lets the game play on for a moment. Of then maps the
// event's type to its controller and returns the running flag, icon and countdown in one common
// form, so a single set of checks serves all the types it knows. The clock has to be set before
// the game starts, because the calendar's first day is counted from that moment.
class EventWeekTest : public GameWorld {
 protected:
  // The hub's slots have different types, so the slot is deduced and the concrete controller is
  // named by the caller. The slot must hold that class, as the result of the cast is used
  // directly.
  template <class C>
  C& Get(auto* slot) {
    return *dynamic_cast<C*>(slot);
  }
  // Whether the event runs, and its icon and the icon's countdown text.
  struct Shown {
    bool running;
    engine::ui::Button* icon;
    engine::ui::Text* timer;
  };
  // The running flag is a copy taken at the time of the call, so this is called after the check
  // and the frames that follow it.
  std::optional<Shown> Of(PowerUpType type) {
    game::GameManager& h = *hub();
    switch (type) {
      case PowerUpType::CashGrab: {
        auto& c = Get<game::CashGrabController>(h.cashGrabController);
        return Shown{c.isRunning, c._viewPanel->icon, c._viewPanel->iconTimerText};
      }
      case PowerUpType::RollMatch: {
        auto& c = Get<game::RollMatchController>(h.rollMatchController);
        return Shown{c.isRunning, c._view->icon, c._view->iconTimerText};
      }
      case PowerUpType::RentFrenzy: {
        auto& c = Get<game::RentFrenzyController>(h.rentFrenzyController);
        return Shown{c.isRunning, c._viewPanel->icon, c._viewPanel->iconTimerText};
      }
      case PowerUpType::BoardRush: {
        auto& c = Get<game::BoardRushController>(h.boardRushController);
        return Shown{c.isRunning, c._view->BtnBoardRushIcon, c._view->TimerText};
      }
      case PowerUpType::HighRoller: {
        auto& c = Get<game::HighRollerController>(h.highRollerController);
        return Shown{c.isRunning, c._viewPanel->icon, c._viewPanel->iconTimerText};
      }
      case PowerUpType::LandmarkRush: {
        auto& c = Get<game::LandmarkRushController>(h.LandmarkRushController);
        return Shown{c.isRunning, c._view->icon, c._view->iconTimerText};
      }
      case PowerUpType::BuilderBash: {
        auto& c = Get<game::BuilderBashController>(h.builderBashController);
        return Shown{c.isRunning, c._view->icon, c._view->iconTimerText};
      }
      // The mega heist shares its controller and view with the next heist, so its state comes from
      // a method and its icon from the view's megaIcon.
      case PowerUpType::MegaHeist: {
        auto& c = Get<game::NextHeistController>(h.nextHeistController);
        return Shown{c.IsMegaHeistActive(), c.nextHeistView->megaIcon.button,
                     c.nextHeistView->megaIcon.countdown};
      }
      // Types without a case here give no value, and the test passes over them without counting
      // them.
      default:
        return std::nullopt;
    }
  }
};

TEST_F(EventWeekTest, EachCalendarDayStartsItsEventsInTheirWindows) {
  // From 05:00 on 2030-01-05, in the calendar's city.
  const engine::DateTime first(2030, 1, 5, 5, 0, 0, 0, engine::DateTimeKind::Utc);
  engine().clock().SetUtcNow(first);
  // The saved values are written before the game loads them; city level 1 lets the calendar start
  // events.
  StartGame([](platform::PlayerPrefs& p) {
    p.SetInt("CityLevel", 1);
    p.SetInt("SeeHeistTutorial", 1);  // the mega heist's icon waits for the heist tutorial
  });
  RunFor(1.0);
  const auto& calendar = *data().EventCalendarDataSO;
  // The loop below uses its day number both as index into the days and as expected counter, which
  // needs a calendar of seven days.
  ASSERT_EQ(calendar.DayLoopCount, 7);
  int started = 0;
  for (int day = 0; day < 7; ++day) {
    for (const auto& event : calendar.days[std::size_t(day)].events) {
      const auto& start = event.daySchedules.startTime;
      // Five minutes into the window, on this calendar day (which begins at 04:00).
      engine::DateTime at =
          first.Date().AddDays(day).AddHours(start.hour).AddMinutes(start.minute + 5);
      // Hours before the reset belong to the end of a calendar day and so to the next date: on day
      // 0 a start at 03:00 is checked at 03:05 on the 6th, but one at 10:00 at 10:05 on the 5th.
      if (start.hour < calendar.resetTime.hour) at = at.AddDays(1);
      // CheckPowerupActivation takes no time of its own, so the clock must be moved first.
      engine().clock().SetUtcNow(at);
      hub()->eventCalendarController->CheckPowerupActivation();
      RunFor(1.5);
      // A check moves the counter by one day at most, so this also relies on each day having at
      // least one event to check.
      EXPECT_EQ(data().EventCalendarJson->PowerupsDayCounter, day) << at.ToString();
      auto shown = Of(event.powerUpType);
      if (!shown) continue;
      EXPECT_TRUE(shown->running) << calendar.days[std::size_t(day)].dayName << " "
                                  << int(event.powerUpType) << " at " << at.ToString();
      EXPECT_TRUE(shown->icon->gameObject().activeInHierarchy()) << int(event.powerUpType);
      EXPECT_FALSE(shown->timer->text().empty()) << int(event.powerUpType);
      ++started;
    }
  }
  // The count guards against an empty pass: if events were missing or skipped, the checks inside
  // the loop would not run and could not fail.
  EXPECT_EQ(started, 16);
}

}  // namespace
}  // namespace gametest

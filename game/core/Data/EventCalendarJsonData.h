#pragma once
// The "EventCalendarInfo" document: the power-up event calendar's day counter.

#include "engine/core/DateTime.h"
#include "platform/json/Json.h"

namespace game {

struct EventCalendarJsonData {
  // Calendar-day boundaries crossed by checks since the document was created.
  int PowerupsDayCounter = 0;
  // The next local time at which a calendar day begins.
  engine::DateTime PowerupsResetTime;
  // Local time of the last check that reached the schedule.
  engine::DateTime PowerupsLastActivationTime;

  bool operator==(const EventCalendarJsonData&) const = default;
};

PLATFORM_JSON_RECORD(EventCalendarJsonData, PowerupsDayCounter, PowerupsResetTime,
                     PowerupsLastActivationTime)

}  // namespace game

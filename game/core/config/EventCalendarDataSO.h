#pragma once
// The live-ops calendar: a loop of calendar days, each with power-up events and their daily
// windows, and the minutes each power-up runs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/config/ConfigEnums.h"
#include "game/core/config/ScriptableObject.h"

namespace game::config {

class ObjectReader;

class Node;

// A time of day in whole minutes, as the calendar configures it.
struct TimeOfDay {
  static constexpr const char* kJsonKind = "time of day object";

  int32_t hour = 0;
  int32_t minute = 0;

  TimeOfDay() = default;
  // Clamps to 0..23 and 0..59.
  TimeOfDay(int h, int m);

  int TotalMinutes() const { return hour * 60 + minute; }
  engine::TimeSpan ToTimeSpan() const;
  // `today`'s date at midnight plus this time.
  engine::DateTime ToTodayDateTime(const engine::DateTime& today) const;
  // "HH:mm".
  std::string ToString() const;

  // Between two times: ordered by total minutes; equality compares both fields.
  int CompareTo(const TimeOfDay& other) const;
  bool operator==(const TimeOfDay& other) const = default;
  bool operator<(const TimeOfDay& o) const { return TotalMinutes() < o.TotalMinutes(); }
  bool operator<=(const TimeOfDay& o) const { return TotalMinutes() <= o.TotalMinutes(); }
  bool operator>(const TimeOfDay& o) const { return TotalMinutes() > o.TotalMinutes(); }
  bool operator>=(const TimeOfDay& o) const { return TotalMinutes() >= o.TotalMinutes(); }

  // Against a date-time with this time on the left: hour and minute of the
  // date-time only, seconds ignored.
  int CompareTo(const engine::DateTime& dt) const;
};

// Date-time on the left: its full time of day against hour:minute:00.
bool operator<(const engine::DateTime& dt, const TimeOfDay& t);
bool operator<=(const engine::DateTime& dt, const TimeOfDay& t);
bool operator>(const engine::DateTime& dt, const TimeOfDay& t);
bool operator>=(const engine::DateTime& dt, const TimeOfDay& t);
// This time on the left: compares minutes of the day, seconds ignored.
inline bool operator<(const TimeOfDay& t, const engine::DateTime& dt) {
  return t.CompareTo(dt) < 0;
}
inline bool operator<=(const TimeOfDay& t, const engine::DateTime& dt) {
  return t.CompareTo(dt) <= 0;
}
inline bool operator>(const TimeOfDay& t, const engine::DateTime& dt) {
  return t.CompareTo(dt) > 0;
}
inline bool operator>=(const TimeOfDay& t, const engine::DateTime& dt) {
  return t.CompareTo(dt) >= 0;
}

struct TimeOfDayHash {
  std::size_t operator()(const TimeOfDay& t) const {
    return std::hash<int64_t>()((int64_t(t.hour) << 32) ^ uint32_t(t.minute));
  }
};

void ReadJson(const Node& node, TimeOfDay& v);

struct EventCalendarDataSO : ScriptableObject {
  static constexpr const char* kTypeName = "EventCalendarDataSO";

  // A daily window, start included and end excluded; it may cross midnight.
  struct DayInterval {
    TimeOfDay startTime;
    TimeOfDay endTime;
  };

  struct EventSchedule {
    PowerUpType powerUpType = PowerUpType::MegaHeist;
    DayInterval daySchedules;  // a single window despite the name
  };

  struct DaySchedule {
    std::string dayName;  // label for the editor
    std::vector<EventSchedule> events;
  };

  struct PowerUpDuration {
    PowerUpType powerUpType = PowerUpType::MegaHeist;  // label; lookups go by position
    int32_t powerUpDuration = 0;                       // minutes
  };

  int32_t ActivateCityIndex = 0;                  // lowest city level at which events start
  int32_t DayLoopCount = 0;                       // calendar days in the loop
  TimeOfDay resetTime;                            // local time at which a calendar day begins
  std::vector<DaySchedule> days;                  // indexed by day index
  std::vector<PowerUpDuration> powerUpDurations;  // indexed by PowerUpType value
};

void ReadFields(ObjectReader& r, EventCalendarDataSO& v);

}  // namespace game::config

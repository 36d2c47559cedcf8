/*
 * Fills the live-ops calendar from configuration and supplies the time-of-day arithmetic and
 * comparisons that go with it. Comparisons differ by side: with the date-time on the left its full
 * time counts, with the TimeOfDay on the left only hour and minute do.
 */
#include "game/core/config/EventCalendarDataSO.h"

#include <algorithm>
#include <cstdio>

#include "game/core/config/StrictReader.h"

namespace game::config {

void ReadFields(ObjectReader& r, EventCalendarDataSO::DayInterval& v);
void ReadFields(ObjectReader& r, EventCalendarDataSO::EventSchedule& v);
void ReadFields(ObjectReader& r, EventCalendarDataSO::DaySchedule& v);
void ReadFields(ObjectReader& r, EventCalendarDataSO::PowerUpDuration& v);

void ReadFields(ObjectReader& r, EventCalendarDataSO::DayInterval& v) {
  r.Field("startTime", v.startTime);
  r.Field("endTime", v.endTime);
}

void ReadFields(ObjectReader& r, EventCalendarDataSO::EventSchedule& v) {
  r.Field("powerUpType", v.powerUpType);
  r.Field("daySchedules", v.daySchedules);
}

void ReadFields(ObjectReader& r, EventCalendarDataSO::DaySchedule& v) {
  r.Field("dayName", v.dayName);
  r.Field("events", v.events);
}

void ReadFields(ObjectReader& r, EventCalendarDataSO::PowerUpDuration& v) {
  r.Field("powerUpType", v.powerUpType);
  r.Field("powerUpDuration", v.powerUpDuration);
}

void ReadFields(ObjectReader& r, EventCalendarDataSO& v) {
  r.Field("ActivateCityIndex", v.ActivateCityIndex);
  r.Field("DayLoopCount", v.DayLoopCount);
  r.Field("resetTime", v.resetTime);
  r.Field("days", v.days);
  r.Field("powerUpDurations", v.powerUpDurations);
}

// Out-of-range input is pulled to the nearest limit: (25, -5) becomes 23:00.
TimeOfDay::TimeOfDay(int h, int m) : hour(std::clamp(h, 0, 23)), minute(std::clamp(m, 0, 59)) {}

engine::TimeSpan TimeOfDay::ToTimeSpan() const {
  return {hour * engine::TimeSpan::TicksPerHour + minute * engine::TimeSpan::TicksPerMinute};
}

// Only the date of `today` is used; its own time is dropped before this one is added.
engine::DateTime TimeOfDay::ToTodayDateTime(const engine::DateTime& today) const {
  return today.Date().Add(ToTimeSpan());
}

std::string TimeOfDay::ToString() const {
  // Five characters and the terminator fit; snprintf cuts off anything longer that unclamped
  // fields could produce.
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
  return text;
}

int TimeOfDay::CompareTo(const TimeOfDay& other) const {
  // Subtracting the two tests gives 1, 0 or -1.
  return (TotalMinutes() > other.TotalMinutes()) - (TotalMinutes() < other.TotalMinutes());
}

int TimeOfDay::CompareTo(const engine::DateTime& dt) const {
  // 09:30:45 counts as 570 minutes, so it compares equal to 09:30.
  const int other = dt.Hour() * 60 + dt.Minute();
  return (TotalMinutes() > other) - (TotalMinutes() < other);
}

namespace {
int64_t TicksOfDay(const engine::DateTime& dt) {
  return dt.TimeOfDay().ticks;
}
}  // namespace

bool operator<(const engine::DateTime& dt, const TimeOfDay& t) {
  // Ticks keep the seconds: 09:30:45 is later than 09:30 here, although CompareTo calls them
  // equal.
  return TicksOfDay(dt) < t.ToTimeSpan().ticks;
}
bool operator<=(const engine::DateTime& dt, const TimeOfDay& t) {
  return TicksOfDay(dt) <= t.ToTimeSpan().ticks;
}
bool operator>(const engine::DateTime& dt, const TimeOfDay& t) {
  return TicksOfDay(dt) > t.ToTimeSpan().ticks;
}
bool operator>=(const engine::DateTime& dt, const TimeOfDay& t) {
  return TicksOfDay(dt) >= t.ToTimeSpan().ticks;
}

void ReadJson(const Node& node, TimeOfDay& v) {
  ObjectReader r(node);
  if (!r.valid()) return;
  r.Field("hour", v.hour);
  r.Field("minute", v.minute);
  // The fields are filled directly, without the clamping constructor, so an hour of 24 fails this
  // check and is not turned into 23.
  r.Require(v.hour >= 0 && v.hour <= 23, "hour", "expected hour in 0..23");
  r.Require(v.minute >= 0 && v.minute <= 59, "minute", "expected minute in 0..59");
  r.WarnUnknownFields();
}

}  // namespace game::config

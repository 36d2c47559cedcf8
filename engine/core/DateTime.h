#pragma once
// Calendar dates and spans in .NET-style ticks (100 ns since 0001-01-01 00:00),
// with the text forms the saved state uses: "yyyy-MM-dd HH:mm:ss" and the
// ISO 8601 round-trip form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  static TimeSpan FromTicks(int64_t t) { return TimeSpan{t}; }
  static TimeSpan FromMilliseconds(double ms);
  static TimeSpan FromSeconds(double s);
  static TimeSpan FromMinutes(double m);
  static TimeSpan FromHours(double h);
  static TimeSpan FromDays(double d);

  double TotalMilliseconds() const { return double(ticks) / TicksPerMillisecond; }
  double TotalSeconds() const { return double(ticks) / TicksPerSecond; }
  double TotalMinutes() const { return double(ticks) / TicksPerMinute; }
  double TotalHours() const { return double(ticks) / TicksPerHour; }
  double TotalDays() const { return double(ticks) / TicksPerDay; }
  // Components, truncated toward zero as .NET does.
  int Days() const { return int(ticks / TicksPerDay); }
  int Hours() const { return int((ticks / TicksPerHour) % 24); }
  int Minutes() const { return int((ticks / TicksPerMinute) % 60); }
  int Seconds() const { return int((ticks / TicksPerSecond) % 60); }
  int Milliseconds() const { return int((ticks / TicksPerMillisecond) % 1000); }

  TimeSpan operator-() const { return {-ticks}; }
  TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
  auto operator<=>(const TimeSpan&) const = default;
};

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000LL;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999LL;

  DateTime() = default;
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return FromTicks(MaxTicks); }
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  // For Local values: the offset from UTC in minutes that applied when made.
  int OffsetMinutes() const { return offsetMinutes_; }
  DateTime WithKind(DateTimeKind kind, int offsetMinutes = 0) const;

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return int((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return int((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return int((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  int Millisecond() const { return int((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
  int DayOfWeek() const;  // 0 = Sunday, as .NET
  int DayOfYear() const;
  DateTime Date() const;
  TimeSpan TimeOfDay() const { return {ticks_ % TimeSpan::TicksPerDay}; }
  double UnixSeconds() const { return double(ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond; }

  // Arithmetic clamps to the representable range.
  DateTime Add(TimeSpan span) const;
  DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
  DateTime AddSeconds(double s) const { return Add(TimeSpan::FromSeconds(s)); }
  DateTime AddMinutes(double m) const { return Add(TimeSpan::FromMinutes(m)); }
  DateTime AddHours(double h) const { return Add(TimeSpan::FromHours(h)); }
  DateTime AddDays(double d) const { return Add(TimeSpan::FromDays(d)); }
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const { return AddMonths(years * 12); }

  DateTime ToUniversalTime() const;  // Local -> Utc using the stored offset
  DateTime ToLocalTime(int offsetMinutes) const;

  // Custom format with the tokens yyyy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s,
  // f..fffffff, tt and literal text (anything else, or quoted with '...').
  std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;
  // ISO 8601 round-trip text: 2026-12-26T07:43:30.0000000Z / +03:30 / no suffix.
  std::string ToRoundTripString() const;

  // Exact parse of the given format (numeric tokens only). Nothing on mismatch.
  static std::optional<DateTime> ParseExact(std::string_view text,
                                            std::string_view format = "yyyy-MM-dd HH:mm:ss");
  // ISO 8601 forms: date, date + time, fractions, Z or +hh:mm offsets.
  static std::optional<DateTime> ParseRoundTrip(std::string_view text);
  // Either of the two above.
  static std::optional<DateTime> Parse(std::string_view text);

  // Whole calendar days from a's date to b's date (b later: positive).
  static int CalendarDaysBetween(const DateTime& a, const DateTime& b);

  TimeSpan operator-(const DateTime& o) const { return {ticks_ - o.ticks_}; }
  DateTime operator+(TimeSpan s) const { return Add(s); }
  DateTime operator-(TimeSpan s) const { return Add(-s); }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
  int offsetMinutes_ = 0;
};

}  // namespace engine

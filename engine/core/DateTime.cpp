/*
 * Converts between calendar fields and a single count of 100 ns ticks, and reads and writes that
 * count as text. Year, month and day are not stored: each getter works them out from the day
 * number, with the inverse of the helper that builds ticks from fields. The parsers check the
 * fields before they build a value, because the constructor clamps a bad date instead of refusing
 * it. Kind and offset only label the ticks; comparing and subtracting dates looks at the ticks
 * alone.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (civil-from-days family).
int64_t DaysFromCivil(int y, int m, int d) {
  // Years run from March here, so January and February count with the year before and a leap day
  // comes last in its year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day within the March-based year, 0 for 1 March. For 0001-01-01 it is (153 * 10 + 2) / 5 = 306,
  // and 306 - 719468 + 719162 gives day 0.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719162 = days from 0001-01-01 to 1970-01-01; the formula counts from 1970.
  return era * 146097 + doe - 719468 + 719162;
}

// Inverse of DaysFromCivil: splits the day number into 400-year eras of 146097 days, then into
// year, month and day. Day 0 gives z = 306 and mp = 10, which is 1 January of year 1.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The leap days are taken out before dividing by 365; otherwise days late in the era would fall
  // into a later year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// The limits are tested in floating point because converting an out-of-range value to int64_t is
// undefined. Part ticks are dropped.
int64_t ClampTicks(long double t) {
  if (t < 0) return 0;
  if (t > DateTime::MaxTicks) return DateTime::MaxTicks;
  return int64_t(t);
}

// Reads up to maxCount digits and fails below minCount. On failure out is untouched but pos may
// have moved, so callers give up instead of retrying.
bool ReadDigits(std::string_view text, std::size_t& pos, int minCount, int maxCount, int& out) {
  int count = 0;
  int value = 0;
  while (pos < text.size() && count < maxCount && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  if (count < minCount) return false;
  out = value;
  return true;
}

// The month is tested before DaysInMonth is asked about the day, so 2023-02-29 fails while
// 2024-02-29 passes. Hour 24 and second 60 are refused.
bool ValidDate(int y, int mo, int d, int h, int mi, int s) {
  return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 &&
         d <= DateTime::DaysInMonth(y, mo) && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 &&
         s < 60;
}

}  // namespace

// This and the factories below round to the nearest tick, so a decimal fraction with no exact
// double form does not lose a tick to truncation.
TimeSpan TimeSpan::FromMilliseconds(double ms) {
  return {int64_t(std::llround(ms * TicksPerMillisecond))};
}
TimeSpan TimeSpan::FromSeconds(double s) {
  return {int64_t(std::llround(s * TicksPerSecond))};
}
TimeSpan TimeSpan::FromMinutes(double m) {
  return {int64_t(std::llround(m * TicksPerMinute))};
}
TimeSpan TimeSpan::FromHours(double h) {
  return {int64_t(std::llround(h * TicksPerHour))};
}
TimeSpan TimeSpan::FromDays(double d) {
  return {int64_t(std::llround(d * TicksPerDay))};
}

// Date parts are clamped in the order year, month, day, since the last day depends on the other
// two: 2023-02-31 becomes 2023-02-28. Time parts are not clamped, so hour 25 carries into the next
// day.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
  year = std::clamp(year, 1, 9999);
  month = std::clamp(month, 1, 12);
  day = std::clamp(day, 1, DaysInMonth(year, month));
  ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay +
           int64_t(hour) * TimeSpan::TicksPerHour + int64_t(minute) * TimeSpan::TicksPerMinute +
           int64_t(second) * TimeSpan::TicksPerSecond +
           int64_t(millisecond) * TimeSpan::TicksPerMillisecond;
}

// The offset stays 0 even for a Local kind; WithKind is the way to set one.
DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
  DateTime d;
  d.ticks_ = std::clamp<int64_t>(ticks, 0, MaxTicks);
  d.kind_ = kind;
  return d;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  return FromTicks(
      ClampTicks((long double)UnixEpochTicks + (long double)seconds * TimeSpan::TicksPerSecond),
      kind);
}

bool DateTime::IsLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DateTime::DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Relabels without moving the ticks. A kind other than Local gets offset 0, so no stale offset is
// left behind.
DateTime DateTime::WithKind(DateTimeKind kind, int offsetMinutes) const {
  DateTime d = *this;
  d.kind_ = kind;
  d.offsetMinutes_ = kind == DateTimeKind::Local ? offsetMinutes : 0;
  return d;
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return d;
}
int DateTime::DayOfWeek() const {
  // Day 0, 0001-01-01, is a Monday, so adding 1 makes Sunday 0.
  return int((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}
int DateTime::DayOfYear() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return int(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
  DateTime d = *this;
  d.ticks_ = ticks_ - ticks_ % TimeSpan::TicksPerDay;
  return d;
}

// The sum is formed in long double, so a huge span reaches the clamp instead of overflowing
// int64_t.
DateTime DateTime::Add(TimeSpan span) const {
  DateTime d = *this;
  d.ticks_ = ClampTicks((long double)ticks_ + (long double)span.ticks);
  return d;
}

DateTime DateTime::AddMonths(int months) const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  // Months are counted from year 0 so that carries come out of one division: December 2024 plus 1
  // is 24300, which is year 2025, remainder 0, January.
  int total = y * 12 + (m - 1) + months;
  int ny = total / 12;
  int nm = total % 12 + 1;
  // Also catches negative totals, whose remainder would give no valid month, before nm is used.
  if (ny < 1) return FromTicks(0, kind_);
  if (ny > 9999) return FromTicks(MaxTicks, kind_);
  // The day is cut to the length of the target month: 31 January 2024 plus one month is 29
  // February.
  int nd = std::min(d, DaysInMonth(ny, nm));
  DateTime r = *this;
  r.ticks_ = DaysFromCivil(ny, nm, nd) * TimeSpan::TicksPerDay + TimeOfDay().ticks;
  return r;
}

DateTime DateTime::ToUniversalTime() const {
  // An Unspecified value is taken to be UTC already and is only relabelled.
  if (kind_ != DateTimeKind::Local) return WithKind(DateTimeKind::Utc);
  return Add(TimeSpan::FromMinutes(-offsetMinutes_)).WithKind(DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime(int offsetMinutes) const {
  // A value that is already Local keeps its own offset; the argument is ignored.
  if (kind_ == DateTimeKind::Local) return *this;
  return Add(TimeSpan::FromMinutes(offsetMinutes)).WithKind(DateTimeKind::Local, offsetMinutes);
}

std::string DateTime::ToString(std::string_view format) const {
  int y, mo, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, mo, d);
  const int h = Hour(), mi = Minute(), s = Second();
  const int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;  // 7 digits
  std::string out;
  char buf[16];
  std::size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    auto pad = [&](int value, int width) {
      std::snprintf(buf, sizeof buf, "%0*d", width, value);
      out += buf;
    };
    switch (c) {
      case 'y':
        // Four or more letters give the full year, fewer give its last two digits.
        pad(run >= 4 ? y : y % 100, run >= 4 ? 4 : 2);
        break;
      case 'M':
        pad(mo, run >= 2 ? 2 : 1);
        break;
      case 'd':
        pad(d, run >= 2 ? 2 : 1);
        break;
      case 'H':
        pad(h, run >= 2 ? 2 : 1);
        break;
      case 'h':
        // On the 12-hour clock hours 0 and 12 both show as 12, and 13 shows as 1.
        pad(h % 12 == 0 ? 12 : h % 12, run >= 2 ? 2 : 1);
        break;
      case 'm':
        pad(mi, run >= 2 ? 2 : 1);
        break;
      case 's':
        pad(s, run >= 2 ? 2 : 1);
        break;
      case 'f': {
        std::size_t digits = std::min<std::size_t>(run, 7);
        int64_t value = fraction;
        // Drops the digits not asked for without rounding: 1234567 with fff becomes 123.
        for (std::size_t k = digits; k < 7; ++k) value /= 10;
        std::snprintf(buf, sizeof buf, "%0*lld", int(digits), (long long)value);
        out += buf;
        break;
      }
      case 't':
        out += h < 12 ? (run >= 2 ? "AM" : "A") : (run >= 2 ? "PM" : "P");
        break;
      case '\'': {
        std::size_t end = format.find('\'', i + 1);
        // An unclosed quote takes the rest of the format as literal text.
        if (end == std::string_view::npos) end = format.size();
        out.append(format.substr(i + 1, end - i - 1));
        // Jumps past the closing quote itself, so the run length added at the loop's end must not
        // apply.
        i = end + 1;
        continue;
      }
      default:
        out.append(run, c);
    }
    i += run;
  }
  return out;
}

std::string DateTime::ToRoundTripString() const {
  std::string out = ToString("yyyy-MM-dd'T'HH:mm:ss.fffffff");
  if (kind_ == DateTimeKind::Utc) {
    out += 'Z';
  } else if (kind_ == DateTimeKind::Local) {
    // The sign is printed apart and both parts use the absolute value, so -210 gives -03:30 and
    // -30 keeps its minus as -00:30.
    int off = offsetMinutes_;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', std::abs(off) / 60,
                  std::abs(off) % 60);
    out += buf;
  }
  return out;
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  // Fields the format does not mention keep these values, so a time-only format yields a time on
  // 0001-01-01.
  int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
  int64_t fraction = 0;
  std::size_t pos = 0, i = 0;
  while (i < format.size()) {
    char c = format[i];
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    int value = 0;
    bool ok = true;
    switch (c) {
      case 'y':
        ok = ReadDigits(text, pos, run >= 4 ? 4 : 2, run >= 4 ? 4 : 2, value);
        // Two-digit years are placed in 2000 to 2099.
        y = run >= 4 ? value : 2000 + value;
        break;
      case 'M':
        ok = ReadDigits(text, pos, run, 2, mo);
        break;
      case 'd':
        ok = ReadDigits(text, pos, run, 2, d);
        break;
      case 'H':
        ok = ReadDigits(text, pos, run, 2, h);
        break;
      case 'm':
        ok = ReadDigits(text, pos, run, 2, mi);
        break;
      case 's':
        ok = ReadDigits(text, pos, run, 2, s);
        break;
      case 'f': {
        int digits = int(std::min<std::size_t>(run, 7));
        ok = ReadDigits(text, pos, digits, digits, value);
        fraction = value;
        // Scales to seven digits, that is to ticks: 25 read with ff becomes 2500000, a quarter
        // second.
        for (int k = digits; k < 7; ++k) fraction *= 10;
        break;
      }
      default:
        for (std::size_t k = 0; k < run; ++k) {
          if (pos >= text.size() || text[pos] != c) return std::nullopt;
          ++pos;
        }
    }
    if (!ok) return std::nullopt;
    i += run;
  }
  // Text left over after the format is a mismatch too.
  if (pos != text.size() || !ValidDate(y, mo, d, h, mi, s)) return std::nullopt;
  DateTime r(y, mo, d, h, mi, s);
  // Added directly because the constructor takes nothing finer than milliseconds. It is below one
  // second, so the value stays in range.
  r.ticks_ += fraction;
  return r;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
  std::size_t pos = 0;
  int y, mo, d, h = 0, mi = 0, s = 0;
  // Each bounds check comes before the read of text[pos], which also steps past the separator.
  if (!ReadDigits(text, pos, 4, 4, y) || pos >= text.size() || text[pos++] != '-' ||
      !ReadDigits(text, pos, 2, 2, mo) || pos >= text.size() || text[pos++] != '-' ||
      !ReadDigits(text, pos, 2, 2, d))
    return std::nullopt;
  int64_t fraction = 0;
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    ++pos;
    if (!ReadDigits(text, pos, 2, 2, h) || pos >= text.size() || text[pos++] != ':' ||
        !ReadDigits(text, pos, 2, 2, mi))
      return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!ReadDigits(text, pos, 2, 2, s)) return std::nullopt;
    }
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      int digits = 0;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Digits beyond the seventh are skipped, not rounded, as they are finer than a tick.
        if (digits < 7) {
          fraction = fraction * 10 + (text[pos] - '0');
          ++digits;
        }
        ++pos;
      }
      if (digits == 0) return std::nullopt;
      for (int k = digits; k < 7; ++k) fraction *= 10;
    }
  }
  if (!ValidDate(y, mo, d, h, mi, s)) return std::nullopt;
  DateTime r(y, mo, d, h, mi, s);
  r.ticks_ += fraction;
  // Without a suffix the zone is unknown and the kind stays Unspecified.
  if (pos == text.size()) return r;
  if (text[pos] == 'Z' && pos + 1 == text.size()) return r.WithKind(DateTimeKind::Utc);
  if (text[pos] == '+' || text[pos] == '-') {
    int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int oh, om = 0;
    if (!ReadDigits(text, pos, 2, 2, oh)) return std::nullopt;
    // The colon is optional and so are the minutes: +03:30, +0330 and +03 are all accepted.
    if (pos < text.size() && text[pos] == ':') ++pos;
    if (pos < text.size() && !ReadDigits(text, pos, 2, 2, om)) return std::nullopt;
    if (pos != text.size() || oh > 14 || om > 59) return std::nullopt;
    // The text already holds local time, so the offset is recorded and the ticks stay: +03:30
    // stores 210.
    return r.WithKind(DateTimeKind::Local, sign * (oh * 60 + om));
  }
  return std::nullopt;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  if (auto r = ParseExact(text)) return r;
  return ParseRoundTrip(text);
}

// Counts midnights, not 24-hour spans: 23:59 to 00:01 the next day is 1. Offsets are not applied,
// so both dates should be on the same clock.
int DateTime::CalendarDaysBetween(const DateTime& a, const DateTime& b) {
  return int(b.ticks_ / TimeSpan::TicksPerDay - a.ticks_ / TimeSpan::TicksPerDay);
}

}  // namespace engine

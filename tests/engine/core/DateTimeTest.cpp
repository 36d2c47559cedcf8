/*
 * Checks DateTime and TimeSpan against known .NET tick counts, calendar edge cases and two text
 * formats. Values are built from calendar fields or raw ticks, moved by the Add methods, then
 * compared as ticks, fields or text. The strict parser takes the same layout that ToString prints
 * by default. The round-trip pair also carries kind, UTC offset and fraction, so its tests format,
 * parse back and compare the results.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

TEST(DateTime, TicksMatchDotNetAnchors) {
  // Known .NET values: DateTime(1970,1,1).Ticks and DateTime(2026,12,26,7,43,30).Ticks.
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(2000, 1, 1).Ticks(), 630822816000000000LL);
  EXPECT_EQ(DateTime(2026, 12, 26, 7, 43, 30).Ticks(), 639338678100000000LL);
  EXPECT_EQ(DateTime::FromTicks(639338678100000000LL).ToString(), "2026-12-26 07:43:30");
}

TEST(DateTime, CalendarFieldsAndArithmetic) {
  DateTime leap(2024, 2, 28, 23, 30, 0);
  DateTime next = leap.AddHours(1);
  EXPECT_EQ(next.ToString(), "2024-02-29 00:30:00");
  // Days of the week count from Sunday as 0. The day of the year is 31 for January plus 29.
  EXPECT_EQ(next.DayOfWeek(), 4);  // Thursday
  EXPECT_EQ(next.DayOfYear(), 60);
  // February 2025 has no 31st, so the day is clamped to the month's last one instead of spilling
  // into March.
  EXPECT_EQ(DateTime(2025, 1, 31).AddMonths(1).ToString("yyyy-MM-dd"), "2025-02-28");
  EXPECT_EQ(DateTime(2025, 12, 31, 23, 59, 59).AddSeconds(1).ToString(), "2026-01-01 00:00:00");
  // Only the dates count, not the elapsed time: this is 30 days and two minutes, yet 31 midnights
  // are crossed.
  EXPECT_EQ(
      DateTime::CalendarDaysBetween(DateTime(2026, 1, 5, 23, 59, 0), DateTime(2026, 2, 5, 0, 1, 0)),
      31);
  // Going back by about an hour still crosses one midnight, hence -1.
  EXPECT_EQ(
      DateTime::CalendarDaysBetween(DateTime(2026, 1, 2, 0, 0, 1), DateTime(2026, 1, 1, 23, 0)),
      -1);
  TimeSpan span = DateTime(2026, 1, 2, 1, 2, 3) - DateTime(2026, 1, 1);
  EXPECT_EQ(span.Days(), 1);
  EXPECT_EQ(span.Hours(), 1);
  EXPECT_EQ(span.Minutes(), 2);
  EXPECT_EQ(span.Seconds(), 3);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 25.0 + 2.0 / 60 + 3.0 / 3600);
  // Clamped, never wrapped.
  EXPECT_EQ(DateTime::MaxValue().AddDays(10), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddDays(-10), DateTime::MinValue());
}

TEST(DateTime, PreferenceTextFormatParsesStrictly) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"2026-03-04 05:06:07", true},
      {"2026-02-29 00:00:00", false},
      {"2024-02-29 00:00:00", true},
      {"2026-3-04 05:06:07", false},
      {"2026-03-04 24:00:00", false},
      {"2026-03-04 05:06:07x", false},
      {"", false},
      {"garbage", false},
  };
  for (const auto& c : cases) {
    auto parsed = DateTime::ParseExact(c.text);
    EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
    if (parsed) {
      // An accepted text must also print back unchanged, so a parser that normalised its input
      // would fail here.
      EXPECT_EQ(parsed->ToString(), c.text);
    }
  }
}

TEST(DateTime, RoundTripTextKeepsKindOffsetAndFraction) {
  // A tick is 100 ns, so 4567 ticks after 123 ms make the fraction .1234567, the full seven
  // digits.
  DateTime utc = DateTime(2026, 12, 26, 7, 43, 30, 123, DateTimeKind::Utc).Add(TimeSpan{4567});
  EXPECT_EQ(utc.ToRoundTripString(), "2026-12-26T07:43:30.1234567Z");
  auto back = DateTime::ParseRoundTrip(utc.ToRoundTripString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Ticks(), utc.Ticks());
  EXPECT_EQ(back->Kind(), DateTimeKind::Utc);

  DateTime local = utc.ToLocalTime(210);  // Tehran, +03:30
  EXPECT_EQ(local.ToRoundTripString(), "2026-12-26T11:13:30.1234567+03:30");
  auto localBack = DateTime::ParseRoundTrip(local.ToRoundTripString());
  ASSERT_TRUE(localBack);
  EXPECT_EQ(localBack->OffsetMinutes(), 210);
  // The local ticks are 210 minutes ahead, so the instants are compared in UTC.
  EXPECT_EQ(localBack->ToUniversalTime().Ticks(), utc.Ticks());

  EXPECT_TRUE(DateTime::ParseRoundTrip("2026-01-02"));
  EXPECT_TRUE(DateTime::ParseRoundTrip("2026-01-02T03:04:05"));
  EXPECT_FALSE(DateTime::ParseRoundTrip("2026-01-02T03:04:05+"));
  EXPECT_FALSE(DateTime::ParseRoundTrip("2026-13-02T03:04:05Z"));
}

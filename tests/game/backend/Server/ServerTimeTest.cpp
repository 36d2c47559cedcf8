// The server clock: readings, the saved reading, the day, week and month
// boundaries, and the fetch against the local backend and hostile replies.

#include "game/backend/Server/ServerTime.h"

#include <gtest/gtest.h>

#include "game/backend/Server/APIManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "tests/game/backend/BackendClientFixture.h"
#include "tests/game/backend/HostileServer.h"
#include "tools/backend/src/Accounts.h"

namespace backendtest {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using game::ResetPeriod;

// Fixture for the cases that never fetch: readings are handed to serverTime directly or read back
// from saved preferences, and the device clock is set by hand. The base SetUp runs first because
// UseServer comes from the base fixture.
class ServerTimeTest : public BackendClientFixture {
 protected:
  void SetUp() override {
    BackendClientFixture::SetUp();
    UseServer("");
  }
  // The device's local clock at the given local date and time.
  void SetLocalNow(DateTime local, int offsetMinutes) {
    // The offset is subtracted to get UTC: local 10:00 at 210 minutes becomes 06:30 UTC. Local
    // midnight on 1 February 2028 becomes 20:30 UTC on 31 January, so a boundary computed from the
    // UTC date would give the wrong month.
    engine().clock().SetUtcOffsetMinutes(offsetMinutes);
    engine().clock().SetUtcNow(local.AddMinutes(-offsetMinutes).WithKind(DateTimeKind::Utc));
  }
};

TEST_F(ServerTimeTest, WithoutAReadingTheClockIsTheDeviceClock) {
  EXPECT_EQ(serverTime->UtcNow(), engine().clock().UtcNow());
  // A reading of 1,700,000,000,000 ms while the device is 10 minutes behind.
  const DateTime backendTime = DateTime::FromUnixSeconds(1'700'000'000);
  // The device is deliberately wrong by ten minutes. If the reading were ignored, the difference
  // checked after 30 seconds would be about -570 instead of 30.
  engine().clock().SetUtcNow(backendTime.AddMinutes(-10));
  serverTime->SyncServerTime(1'700'000'000'000);
  EXPECT_TRUE(serverTime->isInitialized);
  RunFor(30);
  EXPECT_NEAR((serverTime->UtcNow() - backendTime).TotalSeconds(), 30, 0.05);
  EXPECT_EQ(serverTime->Now().Kind(), DateTimeKind::Local);
}

TEST_F(ServerTimeTest, TheBoundariesOfDayWeekAndMonth) {
  struct Case {
    const char* name;
    DateTime local;
    ResetPeriod period;
    TimeSpan expected;
  };
  // With no start day given, the week turns at Monday 00:00: Monday 10:00 has 6 days 14 hours
  // left, Sunday 10:00 only 14 hours. The month rows cover a 30-day month, the change of year and
  // a 29-day February. A value outside the enum must give zero.
  const Case cases[] = {
      {"Monday 10:00, weekly", DateTime(2026, 1, 5, 10, 0), ResetPeriod::Weekly,
       TimeSpan::FromDays(6) + TimeSpan::FromHours(14)},
      {"Sunday 10:00, weekly", DateTime(2026, 1, 4, 10, 0), ResetPeriod::Weekly,
       TimeSpan::FromHours(14)},
      {"10:00, daily", DateTime(2026, 3, 3, 10, 0), ResetPeriod::Daily, TimeSpan::FromHours(14)},
      {"last of April 23:00, monthly", DateTime(2026, 4, 30, 23, 0), ResetPeriod::Monthly,
       TimeSpan::FromHours(1)},
      {"31 December 23:00, monthly", DateTime(2026, 12, 31, 23, 0), ResetPeriod::Monthly,
       TimeSpan::FromHours(1)},
      {"1 February, monthly (leap year)", DateTime(2028, 2, 1, 0, 0), ResetPeriod::Monthly,
       TimeSpan::FromDays(29)},
      {"an unknown period", DateTime(2026, 1, 5, 10, 0), static_cast<ResetPeriod>(7), TimeSpan{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tehran's offset: the boundaries are local midnights.
    SetLocalNow(c.local, 210);
    // Exact equality holds because the virtual clock does not move between being set and being
    // read.
    EXPECT_EQ(serverTime->GetRemainingTime(c.period), c.expected);
  }
  SetLocalNow(DateTime(2026, 12, 31, 23, 0), 210);
  // Adding the remainder back to Now checks the date it lands on: 31 December 23:00 plus one hour
  // is 1 January 2027, so the year has to roll over with the month.
  const DateTime boundary = serverTime->Now() + serverTime->GetRemainingTimeUntilEndOfMonth();
  EXPECT_EQ(boundary.Year(), 2027);
  EXPECT_EQ(boundary.Month(), 1);
  EXPECT_EQ(boundary.Day(), 1);
  // The start day itself puts the boundary a full week ahead.
  SetLocalNow(DateTime(2026, 1, 7, 12, 0), 0);
  // The argument is the day the week starts on. From Wednesday 12:00 the next boundary is the
  // following Wednesday 00:00, not the midnight that began today.
  EXPECT_EQ(serverTime->GetRemainingTimeUntilEndOfWeek(game::DayOfWeek::Wednesday),
            TimeSpan::FromDays(6) + TimeSpan::FromHours(12));
}

TEST_F(ServerTimeTest, OnlySavedTicksThatAreNumbersAreRestored) {
  struct Case {
    const char* server;
    const char* local;
    bool restored;
  };
  // Both values must parse completely as non-negative numbers that fit the tick type; one bad half
  // rejects the pair. The rows cover empty text, letters, trailing characters, a minus sign and 23
  // digits, which overflow 64 bits. The restoring row stays last: the check after the loop reads
  // its result, and no row expecting false then follows a restored reading.
  const Case cases[] = {
      {"", "", false},
      {"abc", "638000000000000000", false},
      {"638000000000000000", "12x", false},
      {"-5", "638000000000000000", false},
      {"99999999999999999999999", "638000000000000000", false},
      {"638000000000000000", "637999999000000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    prefs_->SetString("ServerTimeUtcTicks", c.server);
    prefs_->SetString("ServerTimeLocalUtcTicks", c.local);
    UseServer("");
    serverTime->LoadOfflineTime();
    EXPECT_EQ(serverTime->isInitialized, c.restored);
  }
  EXPECT_EQ(serverTime->initialServerUtcTime.Ticks(), 638000000000000000);
}

class ServerTimeFetchTest : public BackendClientFixture {
 protected:
  // Stores the server's time first and the device's time second, 1,000,000,000 ticks apart. The
  // failure test recognises a restored reading by the server value.
  void SaveReading() {
    data->SaveOfflineTime(DateTime::FromTicks(638000000000000000, DateTimeKind::Utc),
                          DateTime::FromTicks(637999999000000000, DateTimeKind::Utc));
  }
  // Stopped after the client is gone (no kept-alive connection to wait out).
  testsupport::TestBackend backend;

  // An empty result means the callback never ran, which compares unequal to both true and false,
  // so a fetch that ends silently fails either expectation.
  std::optional<bool> Fetch() {
    std::optional<bool> result;
    EXPECT_TRUE(Run(serverTime->GetServerTimeIE([&](bool ok) { result = ok; })));
    return result;
  }
};

TEST_F(ServerTimeFetchTest, AFetchAppliesAndSavesTheBackendsTime) {
  ASSERT_TRUE(backend.Start());
  UseServer(backend.BaseUrl());
  // Only its login routine is used: the object stays inactive.
  engine::GameObject* object = engine().CreateGameObject("APIManager");
  object->SetActive(false);
  auto* api = object->AddComponent<game::APIManager>();
  api->UseProcessServices(services);
  // Login has to come before the fetch, since a fetch without a saved token reports failure.
  bool loggedIn = false;
  ASSERT_TRUE(Run(api->GuestAuthIE([&](bool ok) { loggedIn = ok; })));
  ASSERT_TRUE(loggedIn);

  EXPECT_EQ(Fetch(), true);
  EXPECT_TRUE(serverTime->isInitialized);
  // The local backend reads the system clock; the virtual device clock is elsewhere.
  const double unixNow = double(localbackend::UnixMillisNow()) / 1000;
  EXPECT_NEAR(serverTime->UtcNow().UnixSeconds(), unixNow, 60);
  EXPECT_FALSE(data->GetServerTimeUtcTicks().empty());
  // The saved device time must be the moment the reading was taken, because a later restore relies
  // on the two values belonging together.
  EXPECT_EQ(data->GetServerTimeLocalUtcTicks(),
            std::to_string(serverTime->timeGotServerTimeUtc.Ticks()));
  EXPECT_TRUE(LogContains("Get Server Time successful: "));
}

TEST_F(ServerTimeFetchTest, EveryFailureRestoresTheSavedReading) {
  // Replies are chosen by the path prefix found in the request line. "/fail" matches no branch and
  // falls through to the 500 reply.
  HostileServer hostile([](const std::string& line) {
    if (line.find("/text") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"data":{"timestamp":"soon"}})")};
    if (line.find("/huge") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"data":{"timestamp":1e300}})")};
    if (line.find("/nodata") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true})")};
    if (line.find("/empty") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"data":{}})")};
    if (line.find("/null") != std::string::npos)
      return RawReply{HttpReply(200, R"({"succeed":true,"data":{"timestamp":null}})")};
    return RawReply{HttpReply(500, R"({"succeed":false})")};
  });
  struct Case {
    const char* name;
    const char* base;  // the path prefix the hostile server answers by
    bool token;
    bool reachable;
  };
  const Case cases[] = {
      {"a timestamp that is text", "/text", true, true},
      {"a timestamp out of range", "/huge", true, true},
      {"no data", "/nodata", true, true},
      {"data without a timestamp", "/empty", true, true},
      {"a null timestamp", "/null", true, true},
      {"a failed request", "/fail", true, true},
      {"no token saved", "/text", false, true},
      {"no network", "/text", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reading is saved anew for each row, and token, network state and server are all set
    // again, so no row depends on what the previous one left.
    SaveReading();
    data->SetUserAuthToken(c.token ? "test-token-8f2c" : "");
    device->SetNetworkReachable(c.reachable);
    UseServer(hostile.BaseUrl() + c.base);
    EXPECT_EQ(Fetch(), false);
    EXPECT_TRUE(serverTime->isInitialized);
    EXPECT_EQ(serverTime->initialServerUtcTime.Ticks(), 638000000000000000);
  }
  // Checked once after the loop: each message has to appear for at least one row, not for every
  // one.
  EXPECT_TRUE(LogContains("Server Time json parse failed: "));
  EXPECT_TRUE(LogContains("Get Server Time failed: "));

  // A failure after a reading in this process keeps that reading.
  UseServer(hostile.BaseUrl() + "/fail");
  // The last row switched the network off; it is turned on again so that the request reaches the
  // 500 reply.
  device->SetNetworkReachable(true);
  serverTime->SyncServerTime(1'700'000'000'000);
  EXPECT_EQ(Fetch(), false);
  // This time differs from the one SaveReading stores, so the check tells a kept reading from a
  // restored one.
  EXPECT_EQ(serverTime->initialServerUtcTime, DateTime::FromUnixSeconds(1'700'000'000));
}

}  // namespace
}  // namespace backendtest

// The analytics hub under floods on one socket: with the backend's production
// settings nothing of the traffic is kept, so the memory it holds stays flat
// however much arrives; events are stored in batches, and an invocation that
// wants a completion hears only once its event is committed. Its tokens
// expire out of the table.

#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator statistics (its runtime is linked in).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "tools/backend/src/AnalyticsFeature.h"
#include "tools/backend/src/AnalyticsHub.h"
#include "tools/backend/src/HubEventWriter.h"
#include "tools/backend/src/HubLoopbackClient.h"
#include "tools/backend/src/LocalBackend.h"

namespace localbackend {
namespace {

using nlohmann::json;

// Bytes the allocator has handed out and not had back (freed memory the
// address sanitizer holds in quarantine does not count).
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

using HubSocket = HubLoopbackClient;

std::string EventInvocation(int number, const std::string& invocationId = "") {
  return HubLoopbackClient::EventInvocation(number, invocationId);
}

int64_t Count(LocalBackend& backend, const char* table) {
  return backend.Store().With([&](platform::db::Database& db) {
    auto count = db.Prepare(std::string("SELECT COUNT(*) FROM ") + table);
    return count.Step() ? count.ColumnInt(0) : int64_t(-1);
  });
}

AnalyticsFeature* Analytics(LocalBackend& backend) {
  return dynamic_cast<AnalyticsFeature*>(backend.FindFeature(AnalyticsFeature::kName));
}

TEST(HubFlood, APingFloodOnOneSocketLeavesTheHubsMemoryFlat) {
  LocalBackend backend;  // the production settings: no recording
  ASSERT_TRUE(backend.Start());
  auto* analytics = Analytics(backend);
  ASSERT_NE(analytics, nullptr);
  HubSocket ws(analytics->Hub()->Port());

  // Pings padded to 64 KiB a frame (the protocol ignores unknown members).
  const std::string frame = R"({"type":6,"padding":")" + std::string(64u << 10, 'p') + "\"}\x1e";
  auto flood = [&](int frames) {
    for (int i = 0; i < frames; ++i) ws.Write(frame);
    ws.Write(std::string(R"({"type":6})") + '\x1e');
  };
  flood(50);  // warms the allocator's pools
  const std::size_t before = LiveHeapBytes();
  flood(400);  // 25 MiB of pings
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const std::size_t after = LiveHeapBytes();
  EXPECT_LT(after, before + (8u << 20)) << "before " << before << ", after " << after;
  EXPECT_EQ(analytics->Hub()->OpenConnections(), 1u);
}

TEST(HubFlood, EventsAreStoredInOrderAndCompletedOnlyOnceCommitted) {
  LocalBackend backend;
  ASSERT_TRUE(backend.Start());
  auto* analytics = Analytics(backend);
  ASSERT_NE(analytics, nullptr);
  HubSocket ws(analytics->Hub()->Port());
  // A burst without completions, then one invocation that wants one.
  constexpr int kBurst = 5000;
  for (int i = 0; i < kBurst; ++i) ws.Write(EventInvocation(i));
  ws.Write(EventInvocation(kBurst, "last"));
  for (;;) {
    const json reply = json::parse(ws.Read(), nullptr, false);
    if (reply.is_object() && reply.value("type", 0) == 3) {
      EXPECT_EQ(reply.at("invocationId"), "last");
      EXPECT_TRUE(reply.contains("result"));
      EXPECT_FALSE(reply.contains("error"));
      break;
    }
  }
  // The completion came after the commit: every event is in the table,
  // read without waiting for the writer.
  EXPECT_EQ(Count(backend, "analytics_events"), kBurst + 1);
  const auto events = analytics->Hub()->Events();
  ASSERT_EQ(events.size(), std::size_t(kBurst + 1));
  for (int i = 0; i <= kBurst; ++i) ASSERT_EQ(events[std::size_t(i)].eventNumber, i);
}

TEST(HubEventWriter, AStopWritesEverythingQueuedAndAFailedBatchIsReported) {
  BackendStore store;
  ASSERT_TRUE(store.Open({}));
  {
    HubEventWriter broken(store);  // no table yet: every batch fails
    bool told = false;
    bool committed = true;
    broken.Add({}, [&](bool ok) {
      told = true;
      committed = ok;
    });
    broken.Drain();
    EXPECT_TRUE(told);
    EXPECT_FALSE(committed);
  }
  ASSERT_TRUE(store.Apply(AnalyticsHub::Schema()));
  HubEventWriter writer(store);
  std::atomic<int> stored = 0;
  constexpr int kRows = 10000;
  for (int i = 0; i < kRows; ++i) {
    HubEventWriter::Row row;
    row.eventNumber = i;
    writer.Add(std::move(row), [&](bool ok) { stored += ok ? 1 : 0; });
  }
  writer.Stop();
  EXPECT_EQ(stored.load(), kRows);
  const int64_t rows = store.With([](platform::db::Database& db) {
    auto count =
        db.Prepare("SELECT COUNT(*), MIN(event_number), MAX(event_number) FROM analytics_events");
    EXPECT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt(1), 0);
    EXPECT_EQ(count.ColumnInt(2), kRows - 1);
    return count.ColumnInt(0);
  });
  EXPECT_EQ(rows, kRows);
}

TEST(HubFlood, ExpiredTokensLeaveTheTable) {
  LocalBackend backend;
  ASSERT_TRUE(backend.Start());
  auto* hub = Analytics(backend)->Hub();
  hub->SetTokenLifetimeSeconds(0);  // expired as soon as issued
  for (int i = 0; i < 50; ++i) HubLoopbackClient::Authenticate(hub->Port());
  EXPECT_EQ(Count(backend, "analytics_tokens"), 1);
  hub->SetTokenLifetimeSeconds(3600);
  for (int i = 0; i < 5; ++i) HubLoopbackClient::Authenticate(hub->Port());
  EXPECT_EQ(Count(backend, "analytics_tokens"), 5);
}

// Negotiations whose socket never comes are forgotten after their lifetime,
// and no more than the limit wait at once.
TEST(HubFlood, NegotiationsThatNeverConnectExpireAndAreBounded) {
  LocalBackend backend;
  ASSERT_TRUE(backend.Start());
  auto* hub = Analytics(backend)->Hub();
  const std::string token = HubLoopbackClient::Authenticate(hub->Port());
  httplib::Client client("127.0.0.1", hub->Port());
  const httplib::Headers bearer = {{"Authorization", "Bearer " + token}};
  auto negotiate = [&] {
    auto res =
        client.Post("/hubs/DataHub/negotiate?negotiateVersion=1", bearer, "{}", "application/json");
    return res ? res->status : 0;
  };
  hub->SetNegotiationLimits(0, 10000);  // forgotten as soon as made
  for (int i = 0; i < 30; ++i) ASSERT_EQ(negotiate(), 200);
  EXPECT_LE(hub->WaitingNegotiations(), 1u);

  hub->SetNegotiationLimits(3600, 3);
  for (int i = 0; i < 2; ++i) ASSERT_EQ(negotiate(), 200);
  EXPECT_EQ(hub->WaitingNegotiations(), 3u);
  EXPECT_EQ(negotiate(), 503) << "the limit refuses more";
  EXPECT_EQ(hub->WaitingNegotiations(), 3u);
  // A negotiation whose socket comes is no longer waiting.
  hub->SetNegotiationLimits(3600, 10000);
  HubSocket socket(hub->Port());
  EXPECT_EQ(hub->OpenConnections(), 1u);
  EXPECT_EQ(hub->WaitingNegotiations(), 3u);
}

// The splash's session route takes no login: it keeps only the latest rows.
TEST(HubFlood, TheSplashSessionTableKeepsOnlyTheLatestRows) {
  LocalBackend backend;
  ASSERT_TRUE(backend.Start());
  Analytics(backend)->SetMaxSessions(10);
  httplib::Client client("127.0.0.1", backend.Port());
  for (int i = 0; i < 25; ++i) {
    const json body = {{"vevivedivId", "v" + std::to_string(i)}, {"deviceUniqueId", "d"}};
    auto res = client.Post("/v0/analytics/session-splash-init", body.dump(), "application/json");
    ASSERT_TRUE(res && res->status == 200) << i;
  }
  EXPECT_EQ(Count(backend, "analytics_sessions"), 10);
  const std::string oldest = backend.Store().With([](platform::db::Database& db) {
    auto row = db.Prepare("SELECT vevivediv_id FROM analytics_sessions ORDER BY id LIMIT 1");
    return row.Step() ? row.ColumnText(0) : std::string();
  });
  EXPECT_EQ(oldest, "v15");
}

}  // namespace
}  // namespace localbackend

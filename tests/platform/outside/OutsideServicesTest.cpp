#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/fs/AtomicFile.h"
#include "platform/outside/AppAnalytics.h"
#include "platform/outside/Attribution.h"
#include "platform/outside/GameAnalytics.h"
#include "platform/outside/SessionRecording.h"
#include "tests/support/TempDir.h"

namespace platform::outside {
namespace {

namespace fs = std::filesystem;

class OutsideServicesTest : public ::testing::Test {
 protected:
  Now Clock() {
    return [this] { return now_; };
  }
  // Reads the event file of one service, one object per line. A missing file gives an empty list,
  // and a line that is not valid JSON throws and so fails the test.
  std::vector<nlohmann::json> Lines(const std::string& service) {
    std::ifstream in(dir_ / "OutsideServices" / (service + ".jsonl"));
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  testsupport::TempDir dir_;
  engine::MainThreadQueue queue_;
  engine::DateTime now_ = engine::DateTime(2025, 5, 4, 12, 0, 0, 0, engine::DateTimeKind::Utc);
};

TEST_F(OutsideServicesTest, GameAnalyticsRecordsEventsUnlessSwitchedOff) {
  // The configuration file does not exist here, and events must be recorded all the same.
  GameAnalytics ga(dir_.path(), dir_ / "missing.json", Clock());
  ga.Initialize();
  ga.SetCustomId("player-guid");
  ga.SetCustomDimension01("Myket");
  ga.NewDesignEvent("Enter To Game:12");
  ga.NewDesignEvent("Rent:Tehran:2", 1500);
  ga.NewResourceEvent(GameAnalytics::ResourceFlow::Source, "Money", 2500, "Rent", "Tehran");
  ga.NewBusinessEvent("USD", 39000, "Dice", "pack1", "Player Choice");
  ga.SetEnabledEventSubmission(false);
  ga.NewDesignEvent("dropped");
  ga.SetEnabledEventSubmission(true);
  ga.NewDesignEvent("after");

  // Four design events are submitted, but the one made while submission was off is discarded
  // rather than held back until it is on again.
  EXPECT_EQ(ga.Events().Count("design"), 3u);
  EXPECT_EQ(ga.Events().Count("design", "dropped"), 0u);
  const auto lines = Lines("GameAnalytics");
  // The file and the list in memory must hold the same number of events.
  ASSERT_EQ(lines.size(), ga.Events().Events().size());
  EXPECT_EQ(lines[1]["type"], "user");
  EXPECT_EQ(lines[1]["name"], "player-guid");
  EXPECT_EQ(lines[2]["type"], "dimension");
  EXPECT_EQ(lines[2]["name"], "01");
  EXPECT_EQ(lines[2]["data"]["value"], "Myket");
  // Index 0 is taken by start-up, 1 by the custom id, 2 by the dimension and 3 and 4 by the design
  // events, which puts the resource event at 5.
  const auto& resource = lines[5];
  EXPECT_EQ(resource["type"], "resource");
  EXPECT_EQ(resource["data"]["flow"], "Source");
  EXPECT_EQ(resource["data"]["itemId"], "Tehran");
  EXPECT_EQ(resource["time"], now_.ToRoundTripString());
  EXPECT_EQ(lines[4]["data"]["value"], 1500);
}

TEST_F(OutsideServicesTest, RemoteConfigurationComesFromTheAsset) {
  // One value is a JSON number on purpose: the getter must return 2 as the string "2".
  ASSERT_TRUE(WriteFileAtomic(dir_ / "RemoteConfig.json",
                              R"({"testOffer":"1","EndlessOffer":2,"spcljmp":"x"})"));
  GameAnalytics ga({}, dir_ / "RemoteConfig.json", Clock());
  int announced = 0;
  const int id = ga.AddRemoteConfigsListener([&] { ++announced; });
  EXPECT_FALSE(ga.IsRemoteConfigsReady());
  // Before Initialize even a key that is in the file gives the caller's default.
  EXPECT_EQ(ga.GetRemoteConfigsValueAsString("testOffer", "d"), "d");
  ga.Initialize();
  EXPECT_TRUE(ga.IsRemoteConfigsReady());
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(ga.GetRemoteConfigsValueAsString("testOffer", "0"), "1");
  EXPECT_EQ(ga.GetRemoteConfigsValueAsString("EndlessOffer", "0"), "2");
  // Not in the file, so the default comes back although the configuration is ready.
  EXPECT_EQ(ga.GetRemoteConfigsValueAsString("testMega", "1"), "1");
  ga.RemoveRemoteConfigsListener(id);
  // The new value must take effect while the removed listener stays silent, leaving the count at
  // 1.
  ga.SetRemoteConfigs({{"testMega", "0"}});
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(ga.GetRemoteConfigsValueAsString("testMega", "1"), "0");

  // The first is valid JSON but an array instead of an object, the second is not JSON at all;
  // neither may count as ready.
  for (const char* broken : {"[1,2]", "{oops"}) {
    ASSERT_TRUE(WriteFileAtomic(dir_ / "Broken.json", broken));
    GameAnalytics bad({}, dir_ / "Broken.json", Clock());
    bad.Initialize();
    EXPECT_FALSE(bad.IsRemoteConfigsReady()) << broken;
  }
}

TEST_F(OutsideServicesTest, AppAnalyticsAnswersOnTheMainThreadAndRecordsEvents) {
  std::optional<DependencyStatus> answer;
  {
    AppAnalytics app(queue_, dir_.path(), Clock());
    app.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
    EXPECT_FALSE(answer) << "the answer comes later, through the queue";
    queue_.Drain();
    ASSERT_EQ(answer, DependencyStatus::Available);
    app.SetAnalyticsCollectionEnabled(true);
    app.SetCrashlyticsUncaughtExceptionFatal(true);
    app.LogEvent(AppAnalytics::kEventLogin);
    app.LogEvent(AppAnalytics::kEventPurchase,
                 {{AppAnalytics::kParameterItemId, std::string("pack1")},
                  {AppAnalytics::kParameterValue, 39.0},
                  {AppAnalytics::kParameterCurrency, std::string("USD")}});
    app.RecordException("boom", "at Foo()");
    app.SetAnalyticsCollectionEnabled(false);
    app.LogEvent("ignored");
    ASSERT_NE(app.Events().Last("crash"), nullptr);
    // The fatal setting made above shows up in the name of the recorded crash.
    EXPECT_EQ(app.Events().Last("crash")->name, "uncaught-fatal");
    // Login and purchase count; the event logged after collection was switched off does not, which
    // also leaves the purchase as the last one.
    EXPECT_EQ(app.Events().Count("event"), 2u);
    const auto* purchase = app.Events().Last("event");
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->data["item_id"], "pack1");
    EXPECT_EQ(purchase->data["value"], 39.0);

    // Cleared so that a late answer would be seen: the service leaves its scope with this request
    // still in the queue.
    answer.reset();
    app.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
  }
  queue_.Drain();
  EXPECT_FALSE(answer) << "no answer after the service is gone";
  AppAnalytics failing(queue_, {}, Clock(), DependencyStatus::UnavailableOther);
  failing.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
  queue_.Drain();
  EXPECT_EQ(answer, DependencyStatus::UnavailableOther);
}

TEST_F(OutsideServicesTest, AppAnalyticsInstanceIdIsKeptAndCanFail) {
  std::vector<std::string> got;
  // Puts both outcomes into one list: the id itself, or "failed:" followed by the reason.
  auto record = [&](std::optional<std::string> id, const std::string& failure) {
    got.push_back(id ? *id : "failed:" + failure);
  };
  {
    AppAnalytics app(queue_, dir_.path(), Clock());
    app.SetUserId("player-guid");
    ASSERT_NE(app.Events().Last("user"), nullptr);
    EXPECT_EQ(app.Events().Last("user")->name, "player-guid");
    app.GetAnalyticsInstanceIdAsync(record);
    EXPECT_TRUE(got.empty());
    queue_.Drain();
  }
  AppAnalytics again(queue_, dir_.path(), Clock());
  again.GetAnalyticsInstanceIdAsync(record);
  // Switched on after the first request but before the drain. That request must still succeed, so
  // its outcome is settled when it is made and not when it is delivered.
  again.SetInstanceIdFails(true);
  again.GetAnalyticsInstanceIdAsync(record);
  queue_.Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].size(), 32u);
  // The second id comes from another instance on the same folder, so it can only match if it was
  // stored.
  EXPECT_EQ(got[1], got[0]) << "made once, kept";
  // rfind with position 0 tests for a prefix: it finds the text only at the very start.
  EXPECT_EQ(got[2].rfind("failed:", 0), 0u);
}

TEST_F(OutsideServicesTest, AttributionReportsIdsThroughItsListeners) {
  std::vector<std::string> heard;
  std::string userId;
  {
    Attribution attribution(queue_, dir_.path(), Clock());
    attribution.SetSessionIdListener(
        [&](const std::string& id) { heard.push_back("session:" + id); });
    attribution.SetUserIdListener([&](const std::string& id) {
      heard.push_back("user");
      userId = id;
    });
    attribution.SetOnAttributionChangedListener([&](const AttributionRecord& r) {
      heard.push_back("attribution:" + r.acquisitionSource + "/" + r.acquisitionCampaign);
    });
    attribution.StartSession();
    // The third field is the campaign and the fourth the source; the listener writes them in the
    // opposite order.
    attribution.ReportAttribution(
        {"ad", "set", "MVD_100_CB_DS", "CafeBazaar", "sub", "Attributed"});
    // Starting a session and reporting an attribution only queue their callbacks. The drain then
    // delivers session, user and attribution in that order.
    EXPECT_TRUE(heard.empty());
    queue_.Drain();
    attribution.NewRevenue("slug1", 390000, RevenueCurrency::Rial);
    EXPECT_EQ(attribution.Events().Last("revenue")->data["currency"], "Rial");
    EXPECT_EQ(attribution.Events().Last("revenue")->data["amount"], 390000);
  }
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].rfind("session:", 0), 0u);
  EXPECT_EQ(heard[1], "user");
  EXPECT_EQ(heard[2], "attribution:CafeBazaar/MVD_100_CB_DS");
  // A new instance knows the id without starting a session, because it reads the stored one.
  EXPECT_EQ(Attribution(queue_, dir_.path(), Clock()).UserId(), userId) << "made once, kept";
}

TEST_F(OutsideServicesTest, StoredIdsAreKeptOnlyInTheirOwnForm) {
  const std::string guid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  const std::string hex = "00112233445566778899aabbccddeeff";
  // Both readers build a new instance on every call, so an id that repeats must have come from the
  // file.
  auto userId = [&] { return Attribution(queue_, dir_.path(), Clock()).UserId(); };
  auto instanceId = [&] {
    std::string got;
    AppAnalytics app(queue_, dir_.path(), Clock());
    app.GetAnalyticsInstanceIdAsync(
        [&](std::optional<std::string> id, const std::string&) { got = id.value_or(""); });
    // Drained while app is still alive, since an answer is dropped once its service is gone.
    queue_.Drain();
    return got;
  };
  struct Case {
    std::function<std::string()> read;
    const char* file;
    std::string stored;
    bool kept;
  };
  // A trailing line break is accepted and left out of the id. The rejected values have the right
  // length but the wrong form: letters outside hex, upper case, or hyphens in an id that must be
  // plain hex.
  const Case cases[] = {
      {userId, "AttributionUserId", guid, true},
      {userId, "AttributionUserId", guid + "\n", true},
      {userId, "AttributionUserId", std::string(36, 'x'), false},
      {userId, "AttributionUserId", "0F8FAD5B-D9CB-469F-A165-70867728950E", false},
      {instanceId, "AppAnalyticsInstanceId", hex, true},
      {instanceId, "AppAnalyticsInstanceId", hex + "\n", true},
      {instanceId, "AppAnalyticsInstanceId", std::string(32, 'z'), false},
      {instanceId, "AppAnalyticsInstanceId", guid.substr(0, 32), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.file << " holding \"" << c.stored << '"');
    // Removes the copy left by an earlier case, so the check below can only find the one made by
    // this case.
    fs::remove(dir_ / (std::string(c.file) + ".bad"));
    ASSERT_TRUE(WriteFileAtomic(dir_ / c.file, c.stored));
    const std::string id = c.read();
    if (c.kept) {
      // Without a line break find returns npos, and substr then takes the whole text.
      EXPECT_EQ(id, c.stored.substr(0, c.stored.find('\n')));
      continue;
    }
    // The replacement must have the usual length of its kind, 36 or 32, which each rejected value
    // shares.
    EXPECT_EQ(id.size(), c.stored.size()) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    // The rejected text is kept unchanged beside the new id instead of being lost.
    EXPECT_EQ(ReadFileBytes(dir_ / (std::string(c.file) + ".bad")), c.stored);
    EXPECT_EQ(c.read(), id) << "the new id is kept";
  }
}

TEST_F(OutsideServicesTest, SessionRecordingNeverRevealsItsProjectKey) {
  auto ring = std::make_shared<engine::RingSink>();
  engine::Log::AddSink(ring);
  const std::string key = "0123456789abcdef0123456789abcdef01234567";
  SessionRecording recording(dir_.path(), Clock());
  // A key of the wrong form must not start a recording, and without a recording there is no
  // dashboard address.
  recording.SetupAndStartRecording({"too-short"});
  EXPECT_FALSE(recording.IsRecording());
  EXPECT_EQ(recording.GetDashboardSessionUrl(true), "");
  recording.SetupAndStartRecording({key});
  EXPECT_TRUE(recording.IsRecording());
  recording.SetUserIdentifier("device-1");
  // The recording began at the earlier time, so moving the clock by 90 s must give "?time=90" in
  // the address.
  now_ = now_.AddSeconds(90);
  const std::string url = recording.GetDashboardSessionUrl(true);
  EXPECT_NE(url.find("/sessions/"), std::string::npos);
  EXPECT_NE(url.find("?time=90"), std::string::npos) << url;
  EXPECT_EQ(recording.GetDashboardSessionUrl(false).find('?'), std::string::npos);
  // Writes the key to the log on purpose: starting the recording must have made the log hide it,
  // even in lines that other code writes.
  engine::Log::Info("session key is ", key);
  engine::Log::RemoveSink(ring);
  EXPECT_FALSE(ring->Contains(key));
  EXPECT_EQ(ReadFileBytes(recording.Events().File())->find(key), std::string::npos);
  // Log is shared by the whole process, so the key is taken out again to leave later tests
  // unaffected.
  engine::Log::UnregisterSecret(key);
}

}  // namespace
}  // namespace platform::outside

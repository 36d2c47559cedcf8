// The analytics session manager against the local backend: the launch count,
// the connectivity report's letters, the backend's session record, one
// manager per process, and the providers' stored facts.

#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "engine/scene/GameObject.h"
#include "game/analytics/Integration/VevivedivInfoProviderImpl.h"
#include "game/analytics/Integration/VevivedivManager.h"
#include "platform/outside/AppAnalytics.h"
#include "platform/outside/Attribution.h"
#include "platform/prefs/PlayerPrefs.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "tests/game/backend/BackendClientFixture.h"
#include "tools/backend/src/AnalyticsFeature.h"

namespace analyticstest {
namespace {

using game::VevivedivManager;

// Runs the session manager against a real local HTTP server and checks both ends of the traffic.
// SetUp starts the server and builds the analytics and attribution objects, AddManager makes a
// manager wired to them, and the tests then run frames until the expected data shows up.
// StoredBody reads events from the backend's hub, while SessionRecords reads the database rows
// behind it.
class VevivedivManagerTest : public backendtest::BackendClientFixture {
 protected:
  // The base fixture goes first, because the engine clock, the data folder and the HTTP client
  // used below come from it. The three probe routes answer with fixed statuses, so each gives a
  // known letter in the connectivity report.
  void SetUp() override {
    BackendClientFixture::SetUp();
    backend_.AddRoutes("probes", [](localbackend::RouteTable& routes) {
      routes.Get("/probe/ok",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
      routes.Get("/probe/forbidden",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 403; });
      routes.Get("/probe/missing",
                 [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    });
    ASSERT_TRUE(backend_.Start());
    UseServer(backend_.BaseUrl());
    // The hub belongs to the server's analytics feature; the fixture only borrows the pointer and
    // must not delete it.
    hub = dynamic_cast<localbackend::AnalyticsFeature*>(
              backend_.Server().FindFeature(localbackend::AnalyticsFeature::kName))
              ->Hub();
    // Both recorders take the time through Now(), so they follow the engine's virtual clock and
    // not the machine's.
    appAnalytics =
        std::make_unique<platform::outside::AppAnalytics>(engine().mainThread(), dataDir(), Now());
    appAnalytics->SetAnalyticsCollectionEnabled(true);
    attribution =
        std::make_unique<platform::outside::Attribution>(engine().mainThread(), dataDir(), Now());
  }
  // The base TearDown drops the HTTP client first, so no kept-alive connection is left for the
  // server's Stop() to wait on.
  void TearDown() override {
    BackendClientFixture::TearDown();
    engine::Registry::Reset();
    backend_.Stop();
  }

  platform::outside::Now Now() {
    return [this] { return engine().clock().UtcNow(); };
  }

  // The fields are filled before any further frame runs, so the part of the start sequence that
  // runs in later frames finds them set. The manager gets raw pointers; the fixture keeps
  // ownership.
  VevivedivManager* AddManager(const std::string& name = "VevivedivManager") {
    auto* manager = engine().CreateGameObject(name)->AddComponent<VevivedivManager>();
    manager->m_BaseURL = hub->BaseUrl();
    manager->m_SecretKey = localbackend::AnalyticsFeature::BuildSecretKey();
    // A free port has no listener, so a request to it is refused instead of answered with a
    // status.
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort()) + "/";
    // The position in this list is the position in the report: ok, forbidden, missing, closed,
    // closed reads as "ofuee".
    manager->probeUrls = {backend_.Url("/probe/ok"), backend_.Url("/probe/forbidden"),
                          backend_.Url("/probe/missing"), closed, closed};
    manager->device = device.get();
    manager->attribution = attribution.get();
    manager->appAnalytics = appAnalytics.get();
    manager->requests = requests.get();
    manager->endpoints = endpoints.get();
    return manager;
  }

  // The last stored event of that name, its body parsed.
  nlohmann::json StoredBody(const std::string& name) {
    // The value stays null when no event has that name, which is what the callers test with
    // is_null() while they wait.
    nlohmann::json body;
    for (const auto& event : hub->Events())
      if (event.name == name) body = nlohmann::json::parse(event.body);
    return body;
  }
  // Reads the table directly, so a test sees what was really stored and not only what the hub
  // received.
  std::vector<std::string> SessionRecords() {
    return backend_.Server().Store().With([](platform::db::Database& db) {
      std::vector<std::string> ids;
      auto rows = db.Prepare("SELECT vevivediv_id FROM analytics_sessions ORDER BY id");
      while (rows.Step()) ids.push_back(rows.ColumnText(0));
      return ids;
    });
  }

  testsupport::TestBackend backend_;
  localbackend::AnalyticsHub* hub = nullptr;
  std::unique_ptr<platform::outside::AppAnalytics> appAnalytics;
  std::unique_ptr<platform::outside::Attribution> attribution;
};

// NotFound and ServiceUnavailable share 'u', while a text that begins with "Exception:" gives 'e'
// for both exception types listed here.
TEST(VevivedivProbeLetterTest, EachResultHasItsLetter) {
  const std::pair<const char*, char> results[] = {
      {"OK", 'o'},
      {"Forbidden", 'f'},
      {"NotFound", 'u'},
      {"ServiceUnavailable", 'u'},
      {"Exception:HttpRequestException:Connection refused", 'e'},
      {"Exception:UriFormatException:not an http or https address", 'e'},
  };
  for (const auto& [result, letter] : results)
    EXPECT_EQ(VevivedivManager::ProbeLetter(result), letter) << result;
}

TEST_F(VevivedivManagerTest, AFullStartReportsTheSessionEverywhere) {
  // The start adds one to the stored number, so 2 becomes 3 both in launchCount() and in the
  // prefs.
  data->Prefs().SetInt(VevivedivManager::kOfflineSessionCounterKey, 2);  // two launches before
  VevivedivManager* manager = AddManager();
  ASSERT_TRUE(AwaitReal([&] { return manager->startSequenceDone(); }, 30));
  ASSERT_TRUE(game::Vevivediv::IsConnected);
  EXPECT_EQ(manager->launchCount(), 3);
  EXPECT_EQ(data->Prefs().GetInt(VevivedivManager::kOfflineSessionCounterKey), 3);

  // The end of the start sequence does not promise that the backend has stored the session yet, so
  // the row is awaited separately.
  ASSERT_TRUE(AwaitReal([&] { return SessionRecords().size() == 1; }));
  // The first letter depends on the network interfaces of the machine that runs the test, so it is
  // computed with the same call and not written as a constant.
  const std::string ni = game::Vevivediv::CheckConnStatusFromNetworkInterface() ? "T" : "F";
  ASSERT_TRUE(AwaitReal([&] { return !StoredBody("OfflineSessionCounter").is_null(); }));
  EXPECT_EQ(StoredBody("OfflineSessionCounter")["Body"]["Count"], 3);
  // 200, 403, 404, refused; URL5 (refused too) is not part of "Combined".
  EXPECT_EQ(StoredBody("VevivedivConnStatus")["Body"]["Combined"], ni + "ofue");
  const auto* connStat = appAnalytics->Events().Last("event");
  ASSERT_NE(connStat, nullptr);
  EXPECT_EQ(connStat->name, "tvrnx_conn_stat");
  // This report covers all five URLs. With a network interface present it reads "Tofuee", where
  // the backend's "Combined" reads "Tofue".
  EXPECT_EQ(connStat->data["conn_stat"], ni + "ofuee");
  EXPECT_EQ(attribution->Events().Count("event", "panzg"), 1u);
  EXPECT_EQ(SessionRecords(), std::vector<std::string>{manager->GetUserId()});
  // Without this check, an empty id on both sides would satisfy the comparison above.
  EXPECT_FALSE(manager->GetUserId().empty());

  // Focus and the quit reach the hub.
  engine().SetFocus(false);
  engine().Quit();
  // Only the end event is awaited. The focus event was raised before it and is expected to be
  // stored by then.
  ASSERT_TRUE(AwaitReal([&] { return !StoredBody("Session/End").is_null(); }));
  EXPECT_FALSE(StoredBody("Session/Focus").is_null());
  EXPECT_EQ(attribution->Events().Count("event", "stkra"), 1u);
}

TEST_F(VevivedivManagerTest, WithoutAStartedSdkTheBackendHearsNothingAndAnEmptyIdIsEmpty) {
  // Set before the manager exists, so that its start sequence already meets the 503 and the SDK
  // does not start.
  hub->SetHomeStatus(503);
  VevivedivManager* manager = AddManager();
  ASSERT_TRUE(AwaitReal([&] { return manager->startSequenceDone(); }, 30));
  EXPECT_FALSE(game::Vevivediv::IsRunning);
  EXPECT_EQ(attribution->Events().Count("event", "panzg"), 1u);  // the probes still report
  // An absence cannot be awaited, so frames run for 0.3 real seconds to give a stray session
  // request time to arrive.
  IdleReal(0.3);
  EXPECT_TRUE(SessionRecords().empty());

  // Called directly, past the start that failed. The row then holds the word "empty", not a blank
  // text.
  manager->MarvidelSessionInit();  // no id was ever stored
  ASSERT_TRUE(AwaitReal([&] { return SessionRecords().size() == 1; }));
  EXPECT_EQ(SessionRecords(), std::vector<std::string>{"empty"});
}

TEST_F(VevivedivManagerTest, ASecondManagerDestroysItself) {
  VevivedivManager* first = AddManager();
  // One frame lets the first manager settle as the instance before the second appears; the frame
  // after that lets the second one's destruction take effect.
  Frame();
  AddManager("Second");
  Frame();
  EXPECT_EQ(VevivedivManager::Instance(), first);
  EXPECT_EQ(engine().FindObjectsOfType<VevivedivManager>().size(), 1u);
  // The counter is still 1, so the duplicate did not count a launch of its own.
  EXPECT_EQ(data->Prefs().GetInt(VevivedivManager::kOfflineSessionCounterKey), 1);
}

class VevivedivInfoProviderTest : public backendtest::BackendClientFixture {
 protected:
  // Each call builds a new provider on the same prefs, so a value that a later provider reads back
  // came from the store and not from a member.
  game::VevivedivInfoProviderImpl Provider() {
    return game::VevivedivInfoProviderImpl(
        data->Prefs(), "1.0.41", [] { return "k"; }, [this] { return engine().clock().UtcNow(); });
  }
};

TEST_F(VevivedivInfoProviderTest, TheFirstReadFixesTheInstallationDateAsIsoText) {
  const engine::DateTime first = Provider().GetInstallationDate().Result();
  EXPECT_EQ(first, engine().clock().UtcNow());
  EXPECT_EQ(data->Prefs().GetString(game::VevivedivInfoProviderImpl::kInstallationDateKey),
            "2026-01-01T12:00:00.0000000Z");
  // Moving the clock on tells the two getters apart: the installation date must stay, the last
  // visit must follow.
  RunFor(90);
  EXPECT_EQ(Provider().GetInstallationDate().Result(), first);
  // The last visit is not stored: it is now every time.
  EXPECT_EQ(Provider().GetLastVisitDate().Result(), engine().clock().UtcNow());
  EXPECT_FALSE(data->Prefs().HasKey(game::VevivedivInfoProviderImpl::kLastVisitDateKey));
}

TEST_F(VevivedivInfoProviderTest, StoredDatesAreReadAsInvariantIsoText) {
  // An empty optional means that the read must fault. The second text is the first one's moment
  // with an offset: 11:39:10 at +03:30 is 08:09:10 UTC.
  const std::pair<const char*, std::optional<engine::DateTime>> stored[] = {
      {"2025-06-07T08:09:10.0000000Z",
       engine::DateTime(2025, 6, 7, 8, 9, 10, 0, engine::DateTimeKind::Utc)},
      {"2025-06-07T11:39:10+03:30",
       engine::DateTime(2025, 6, 7, 8, 9, 10, 0, engine::DateTimeKind::Utc)},
      // Locale forms are not guessed at: the read fails instead of being wrong.
      {"6/7/2025 8:09:10 AM", std::nullopt},
      {"07.06.2025 08:09:10", std::nullopt},
  };
  for (const auto& [text, date] : stored) {
    SCOPED_TRACE(text);
    data->Prefs().SetString(game::VevivedivInfoProviderImpl::kInstallationDateKey, text);
    auto read = Provider().GetInstallationDate();
    // Result() is read only when a date is expected, after this line has made sure that the read
    // did not fault.
    ASSERT_EQ(read.IsFaulted(), !date.has_value());
    if (date) {
      EXPECT_EQ(read.Result(), *date);
    }
  }
}

TEST_F(VevivedivInfoProviderTest, VersionsAndIdsComeFromTheirPlaces) {
  // A stored version that GetSDKVersion() must not return: it answers "0.0.2" regardless, and the
  // previous version stays empty too.
  data->Prefs().SetString(game::VevivedivInfoProviderImpl::kSDKVersionKey, "9.9.9");
  auto provider = Provider();
  EXPECT_EQ(provider.GetSDKVersion().Result(), "0.0.2");
  EXPECT_EQ(provider.GetPreviousSDKVersion().Result(), "");
  EXPECT_EQ(provider.GetPreviousAppVersion().Result(), "");
  EXPECT_EQ(provider.GetUserId().Result(), "");
  provider.SetUserId("abc");
  EXPECT_EQ(provider.GetUserId().Result(), "abc");
  EXPECT_TRUE(LogContains("userId : abc"));
  EXPECT_EQ(provider.SetSessionId("s-1").Result(), "s-1");
  EXPECT_EQ(provider.GetSessionId().Result(), "s-1");
}

}  // namespace
}  // namespace analyticstest

// The outside analytics services as the game drives them: the switch, the
// remote A/B table, the session recording, purchases to the app-analytics and
// attribution services, and what the attribution listeners forward.

#include <memory>

#include "game/analytics/Integration/AnalyticsDeviceId.h"
#include "game/analytics/Integration/AnalyticsManager.h"
#include "game/analytics/Integration/FirebaseScript.h"
#include "game/analytics/Integration/MetrixEventScript.h"
#include "game/core/config/MetrixSlugSO.h"
#include "platform/device/DeviceInfo.h"
#include "platform/fs/AtomicFile.h"
#include "platform/outside/AppAnalytics.h"
#include "platform/outside/Attribution.h"
#include "platform/outside/GameAnalytics.h"
#include "platform/outside/SessionRecording.h"
#include "tests/game/core/hub/HubFixture.h"

namespace hubtest {
namespace {

// SetUp gives this to the manager, and the recording test searches the log for it to prove that it
// is not printed.
constexpr const char* kProjectKey = "0123456789abcdef0123456789abcdef01234567";

// Runs the services on the hub fixture's engine, clock and data folder. The fixture owns the
// services, while the components hold plain pointers to them, so a service must not be replaced or
// released while a component may still use it.
class OutsideAnalyticsTest : public HubTest {
 protected:
  // The base set-up comes first, since the engine, the data folder and dm are used below. The
  // manager's own sections are not called here: each test first prepares the remote table or the
  // switch and then calls them.
  void SetUp() override {
    HubTest::SetUp();
    // The services read the engine's clock rather than the system's, which lets the tests expect a
    // fixed hour and a fixed purchase time. The lambda captures the fixture, so it must not be
    // called after the fixture is gone.
    platform::outside::Now now = [this] { return engine().clock().UtcNow(); };
    // This is the path WriteRemote writes to. The tests write it after this constructor and still
    // see its values applied, so the table may be prepared at any point before
    // GameAnalyticsSection.
    gameAnalytics = std::make_unique<platform::outside::GameAnalytics>(
        dataDir(), dataDir() / "RemoteConfig.json", now);
    // This service and the attribution service take the main-thread queue, so what they report
    // back needs a Frame() before it can be checked.
    appAnalytics =
        std::make_unique<platform::outside::AppAnalytics>(engine().mainThread(), dataDir(), now);
    attribution =
        std::make_unique<platform::outside::Attribution>(engine().mainThread(), dataDir(), now);
    recording = std::make_unique<platform::outside::SessionRecording>(dataDir(), now);
    device = std::make_unique<platform::DeviceInfo>(dataDir());
    manager = engine().CreateGameObject("AnalyticsManager")->AddComponent<game::AnalyticsManager>();
    manager->gameAnalytics = gameAnalytics.get();
    manager->appAnalytics = appAnalytics.get();
    manager->sessionRecording = recording.get();
    manager->device = device.get();
    manager->sessionRecordingProjectKey = kProjectKey;
    // One token is enough for the revenue tests. dm keeps a pointer to this member, so a test can
    // change the list later and the next purchase sees it.
    slugs.slugLists = {{game::config::MetrixSlugsEnum::Purchase, "purchase-token"}};
    dm->metrixSlugSO = &slugs;
  }

  // A failed ASSERT leaves just this helper, not the calling test, which would then go on without
  // the table.
  void WriteRemote(const std::string& json) {
    ASSERT_TRUE(platform::WriteFileAtomic(dataDir() / "RemoteConfig.json", json));
  }
  // Call it before the manager's sections and StartSceneComponents, so that they start with the
  // events already off.
  void SwitchOff() { prefs->SetInt("GAEventsActive", 0); }

  // The gameplay scene's two components, started.
  void StartSceneComponents() {
    // The services are linked before the first Frame(), because Start runs in that frame and
    // already uses them.
    firebase = engine().CreateGameObject("Firebase")->AddComponent<game::FirebaseScript>();
    firebase->appAnalytics = appAnalytics.get();
    metrix = engine().CreateGameObject("Metrix")->AddComponent<game::MetrixEventScript>();
    metrix->attribution = attribution.get();
    metrix->gameAnalytics = gameAnalytics.get();
    Frame();  // Start
    Frame();  // the services' answers arrive through the main-thread queue
  }

  std::unique_ptr<platform::outside::GameAnalytics> gameAnalytics;
  std::unique_ptr<platform::outside::AppAnalytics> appAnalytics;
  std::unique_ptr<platform::outside::Attribution> attribution;
  std::unique_ptr<platform::outside::SessionRecording> recording;
  std::unique_ptr<platform::DeviceInfo> device;
  game::config::MetrixSlugSO slugs;
  // Plain pointers to components that belong to their game objects. firebase and metrix stay null
  // until StartSceneComponents is called.
  game::AnalyticsManager* manager = nullptr;
  game::FirebaseScript* firebase = nullptr;
  game::MetrixEventScript* metrix = nullptr;
};

TEST_F(OutsideAnalyticsTest, TheStartAppliesTheRemoteTableAndReportsTheHour) {
  WriteRemote(R"({"testOffer":"3","EndlessOffer":"2","testMega":"0","boardcity2":"1",
                  "aatest1":"1","cityorder_1":"1","spcljmp":"1","ldrbrd_tiers":"2"})");
  manager->GameAnalyticsSection();
  EXPECT_TRUE(gameAnalytics->EventSubmissionEnabled());
  EXPECT_EQ(gameAnalytics->CustomDimension(1), "Myket");
  // The hour comes from the engine's clock, which stands at 12:00:00.
  EXPECT_EQ(gameAnalytics->Events().Count("design", "Enter To Game:12"), 1u);
  // The stored keys differ from the remote ones: testOffer, for example, is kept as
  // FinishedCurrencySpecialOffer.
  const std::vector<std::pair<const char*, int>> stored = {{"FinishedCurrencySpecialOffer", 3},
                                                           {"TestEndlessOffer", 2},
                                                           {"TestMegaHeist", 0},
                                                           {"TestBoardCity", 1},
                                                           {"TestAA", 1},
                                                           {"TestCityOrder", 1},
                                                           {"TestSpecialJump", 1},
                                                           {"TestLeaderboardBotDifficulty", 2}};
  // The fallback of -1 tells a missing key from a stored 0, which TestMegaHeist needs.
  for (const auto& [key, value] : stored) EXPECT_EQ(prefs->GetInt(key, -1), value) << key;
  EXPECT_TRUE(LogContains("testOffer is 3"));
  EXPECT_TRUE(LogContains("MegaHeist is 0"));
  EXPECT_TRUE(LogContains("ldrbrd_tiers is 2"));

  // New values announced later are applied too; absent keys take their defaults.
  gameAnalytics->SetRemoteConfigs({{"EndlessOffer", "4"}});
  // The new table replaces the old one instead of being merged into it: testOffer goes from 3 back
  // to 1 and testMega from 0 back to 1, because neither key is in it.
  EXPECT_EQ(prefs->GetInt("TestEndlessOffer", -1), 4);
  EXPECT_EQ(prefs->GetInt("FinishedCurrencySpecialOffer", -1), 1);
  EXPECT_EQ(prefs->GetInt("TestMegaHeist", -1), 1);
}

TEST_F(OutsideAnalyticsTest, AbsentOrBrokenValuesTakeTheirDefaultsAndTheRestIsApplied) {
  // One kind of value per key: text that is no number, a fraction, a number with spaces around it,
  // a negative JSON number without quotes, and one too large for a 32-bit int. testOffer and
  // cityorder_1 are left out.
  WriteRemote(R"({"EndlessOffer":"x1","testMega":"2.5","boardcity2":" 4 ","aatest1":-2,
                  "spcljmp":"99999999999"})");
  manager->GameAnalyticsSection();
  EXPECT_EQ(prefs->GetInt("FinishedCurrencySpecialOffer", -1), 1) << "no testOffer";
  EXPECT_EQ(prefs->GetInt("TestEndlessOffer", -1), 0);
  // "2.5" is refused as a whole, not cut to 2, so the default of 1 is stored. The defaults differ
  // by key: 1 for testOffer and testMega, 0 for EndlessOffer, cityorder_1 and spcljmp.
  EXPECT_EQ(prefs->GetInt("TestMegaHeist", -1), 1);
  // The spaces around the 4 are accepted.
  EXPECT_EQ(prefs->GetInt("TestBoardCity", -1), 4);
  EXPECT_EQ(prefs->GetInt("TestAA", -1), -2);
  EXPECT_EQ(prefs->GetInt("TestSpecialJump", -1), 0) << "out of range";
  EXPECT_TRUE(LogContains("EndlessOffer is not a whole number"));
  EXPECT_TRUE(LogContains("cityorder_1 is 0"));
}

TEST_F(OutsideAnalyticsTest, WithTheSwitchOffOnlyTheSessionRecordingRunsAndWithoutTheDeviceId) {
  SwitchOff();
  WriteRemote(R"({"EndlessOffer":"2"})");
  // 7 is neither the remote value of 2 nor the default of 0, so an overwrite from either would
  // show.
  prefs->SetInt("TestEndlessOffer", 7);
  manager->GameAnalyticsSection();
  manager->InitializeSmartlook();
  StartSceneComponents();
  // Both purchases are reported after the components have started, so the zero counts below come
  // from the switch and not from a missing start.
  firebase->RevenueEvent(45.0, "pack1");
  metrix->RevenueEvent(450000, game::MetrixCurrencyType::Rial, "order-1");

  EXPECT_FALSE(gameAnalytics->EventSubmissionEnabled());
  EXPECT_FALSE(gameAnalytics->IsInitialized());
  EXPECT_EQ(gameAnalytics->Events().Count("design"), 0u);
  EXPECT_EQ(prefs->GetInt("TestEndlessOffer", -1), 7) << "the stored A/B value is kept";
  EXPECT_EQ(appAnalytics->Events().Count("dependencies"), 0u) << "not started";
  EXPECT_EQ(appAnalytics->Events().Count("event"), 0u);
  EXPECT_EQ(attribution->Events().Count("revenue"), 0u);
  EXPECT_TRUE(recording->IsRecording());
  EXPECT_EQ(recording->UserIdentifier(), "") << "the device id follows the opt-out";
  // Setting the id directly must not get round the opt-out either.
  manager->SetSessionRecordingUserId(device->DeviceUniqueIdentifier());
  EXPECT_EQ(recording->UserIdentifier(), "");
}

TEST_F(OutsideAnalyticsTest, TheSessionRecordingGetsADigestOfTheDeviceIdAndNeverShowsItsKey) {
  manager->InitializeSmartlook();
  ASSERT_TRUE(recording->IsRecording());
  // A digest of the device id: the id itself renews the login's token.
  EXPECT_EQ(recording->UserIdentifier(), game::AnalyticsDeviceId(device->DeviceUniqueIdentifier()));
  EXPECT_NE(recording->UserIdentifier(), device->DeviceUniqueIdentifier());
  // 64 characters is the length of a 32-byte digest written in hex.
  EXPECT_EQ(recording->UserIdentifier().size(), 64u);
  // An empty device id would also have a digest and pass the checks above, so it is ruled out
  // here.
  EXPECT_FALSE(device->DeviceUniqueIdentifier().empty());
  const std::string url = manager->SessionRecordingUrl();
  EXPECT_FALSE(url.empty());
  manager->InitializeSmartlook();  // already recording: nothing changes
  // A second recording session would show up as a different address.
  EXPECT_EQ(manager->SessionRecordingUrl(), url);
  // Checked last, so that the log of both calls is covered.
  EXPECT_FALSE(LogContains(kProjectKey));
}

TEST_F(OutsideAnalyticsTest, TheAppAnalyticsStartsWithTheSceneAndGetsEveryPurchase) {
  StartSceneComponents();
  EXPECT_TRUE(appAnalytics->AnalyticsCollectionEnabled());
  EXPECT_TRUE(appAnalytics->UncaughtExceptionFatal());
  EXPECT_EQ(appAnalytics->Events().Count("event", "login"), 1u);

  firebase->RevenueEvent(45.0, "pack1");
  // The login event was recorded at the start, so the latest entry is the purchase.
  const auto* purchase = appAnalytics->Events().Last("event");
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->name, "purchase");
  std::vector<std::string> names;
  for (auto it = purchase->data.begin(); it != purchase->data.end(); ++it)
    names.push_back(it.key());
  // The order counts as well as the names: the vector is compared element by element, so the
  // fields must keep the order in which they were added, which is not alphabetical.
  EXPECT_EQ(names, (std::vector<std::string>{"item_id", "item_name", "value", "currency",
                                             "transaction_id", "item_category", "affiliation"}));
  EXPECT_EQ(purchase->data["item_id"], "pack1");
  EXPECT_EQ(purchase->data["value"], 45.0);
  EXPECT_EQ(purchase->data["currency"], "USD");
  // Made of the item, the amount and the clock's time, joined by underscores. The amount 45.0 is
  // written without decimals.
  EXPECT_EQ(purchase->data["transaction_id"], "pack1_45_2026-01-01 12:00:00");
  EXPECT_EQ(purchase->data["item_category"], "In App Purchase");
  EXPECT_EQ(purchase->data["affiliation"], "myket");
}

TEST_F(OutsideAnalyticsTest, RevenueGoesUnderTheFirstTokenAndAnEmptyListReportsNothing) {
  StartSceneComponents();
  metrix->RevenueEvent(450000, game::MetrixCurrencyType::Rial, "order-1");
  const auto* revenue = attribution->Events().Last("revenue");
  ASSERT_NE(revenue, nullptr);
  // The event is named by the configured token, while the amount and currency pass through
  // unconverted.
  EXPECT_EQ(revenue->name, "purchase-token");
  EXPECT_EQ(revenue->data["amount"], 450000.0);
  EXPECT_EQ(revenue->data["currency"], "Rial");

  // Emptied after the components have started: the token is looked up at each purchase, so the
  // next one finds none. It must log that and return without reading a first entry that is not
  // there.
  slugs.slugLists.clear();
  EXPECT_NO_THROW(metrix->RevenueEvent(9900, game::MetrixCurrencyType::Rial, "order-2"));
  EXPECT_EQ(attribution->Events().Count("revenue"), 1u);
  EXPECT_TRUE(LogContains("No attribution revenue token is configured"));
}

TEST_F(OutsideAnalyticsTest, TheAttributionUserIdIsForwardedOnceAndOnlyWhenConnected) {
  // The flag is static and shared beyond this test. It is cleared before the start, because the
  // start already tries to send, and it is set again further down.
  game::Vevivediv::IsConnected = false;
  StartSceneComponents();  // the service reports its session and user id
  EXPECT_EQ(sdk->Count("StoreType/Myket"), 0) << "dropped: not connected";
  EXPECT_EQ(sdk->Count("Metrix"), 0);
  // The sent mark is written only once a report has gone out. Marking a dropped one would lose the
  // user id for good.
  EXPECT_FALSE(dm->GetMetrixUserIdSentToVevivediv()) << "tried again at the next report";

  game::Vevivediv::IsConnected = true;
  // A new session makes the service report its user id again, and the report reaches the listener
  // in the next frame.
  attribution->StartSession();
  Frame();
  ASSERT_EQ(sdk->Count("Metrix"), 1);
  EXPECT_EQ(sdk->Body("Metrix")["Body"],
            (game::VevivedivMap{{"MetrixUserId", attribution->UserId()}}));
  EXPECT_TRUE(dm->GetMetrixUserIdSentToVevivediv());
  attribution->StartSession();
  Frame();
  // The third session reports the same id, but the mark is now set and holds it back.
  EXPECT_EQ(sdk->Count("Metrix"), 1);
}

// The report has no details, yet its body is still present as an empty object rather than null.
TEST_F(OutsideAnalyticsTest, TheSceneStartReportsTheStore) {
  StartSceneComponents();
  EXPECT_EQ(
      sdk->Body("StoreType/Myket"),
      (game::VevivedivMap{{"Name", "StoreType/Myket"}, {"Body", game::VevivedivMap::object()}}));
}

TEST_F(OutsideAnalyticsTest, AnAttributionSetsDimensionTwoAndIsForwarded) {
  StartSceneComponents();
  platform::outside::AttributionRecord record;
  record.acquisitionSource = "CafeBazaar";
  record.acquisitionCampaign = "MVD_100_CB_DS";
  record.acquisitionAdSet = "set";
  record.acquisitionAd = "ad";
  record.attributionStatus = "ATTRIBUTED";
  attribution->ReportAttribution(record);
  // The attribution waits in the main-thread queue until this frame.
  Frame();
  // The dimension joins source and campaign in lower case and is also saved in the preferences.
  // The report to the SDK keeps the original capitals.
  EXPECT_EQ(gameAnalytics->CustomDimension(2), "cafebazaar_mvd_100_cb_ds");
  EXPECT_EQ(prefs->GetString("CustomDimension02", ""), "cafebazaar_mvd_100_cb_ds");
  // Comparing the dumped text checks the order of the fields too, which comparing two maps might
  // not.
  EXPECT_EQ(sdk->Body("MetrixAttribution")["Body"].dump(),
            R"({"AcquisitionSource":"CafeBazaar","AcquisitionCampaign":"MVD_100_CB_DS",)"
            R"("AcquisitionAdSet":"set","AcquisitionAd":"ad","AttributionStatus":"ATTRIBUTED"})");
}

// A listed campaign gives source_campaign, and an unlisted one from cafebazaar or magnet gives
// source_other. tapsell and yektanet stand alone, whatever the campaign. organic has its own
// endings, but with an empty campaign it falls to plain "other", as an unknown source does.
TEST_F(OutsideAnalyticsTest, TheDimensionTableComparesInLowerCase) {
  struct Row {
    const char* source;
    const char* campaign;
    const char* dimension;
  };
  const Row rows[] = {
      {"cafebazaar", "mvd_101_cb_sa", "cafebazaar_mvd_101_cb_sa"},
      {"cafebazaar", "other", "cafebazaar_other"},
      {"Magnet", "MVD_104_MG_SM", "magnet_mvd_104_mg_sm"},
      {"magnet", "x", "magnet_other"},
      {"TAPSELL", "anything", "tapsell"},
      {"yektanet", "y", "yektanet"},
      {"organic", "Bazaar", "organic_bazaar"},
      {"organic", "myket", "organic_myket"},
      {"organic", "web", "organic_others"},
      {"somewhere", "z", "other"},
      {"organic", "", "other"},
  };
  for (const Row& row : rows)
    EXPECT_EQ(game::MetrixEventScript::Dimension02For(row.source, row.campaign), row.dimension)
        << row.source << " / " << row.campaign;
}

TEST_F(OutsideAnalyticsTest, AnUnknownAttributionWarnsAndAnEmptyDimensionChangesNothing) {
  StartSceneComponents();
  // "Web" is not a known organic campaign, so the dimension becomes organic_others and a warning
  // is logged as well. The warning shows the lower-case values that were compared.
  metrix->SetGADimension02ByMetrix("Organic", "Web");
  EXPECT_EQ(gameAnalytics->CustomDimension(2), "organic_others");
  EXPECT_TRUE(LogContains("Unrecognized source or campaign: source = organic, campaign = web"));
  metrix->SetDimension02GA("");
  EXPECT_TRUE(LogContains("SetCustomDimension02 called with null or empty dimension."));
  // The empty value is refused before anything is stored, so the service and the preferences both
  // keep the earlier dimension.
  EXPECT_EQ(gameAnalytics->CustomDimension(2), "organic_others");
  EXPECT_EQ(prefs->GetString("CustomDimension02", ""), "organic_others");
}

}  // namespace
}  // namespace hubtest

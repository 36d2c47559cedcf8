// The start as the program runs it: the splash with its weighted bar, the
// version check against the local backend's configuration, the content
// bundles the backend serves (downloaded in the background, checked, kept
// for later starts) and the download panel for a city that is not there.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/BackendSettings.h"
#include "game/backend/Startup/AddressableManager.h"
#include "game/backend/Startup/SplashScript.h"
#include "game/backend/Startup/StartupSystemManager.h"
#include "game/backend/Startup/UpdatePanel.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Features/BackendFeatures.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/core/config/ArtDataSO.h"
#include "game/ui/Notice/NoticeManager.h"
#include "game/ui/ServicePanels/AddressableDownloadContentPanel.h"
#include "platform/content/ContentSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/store/AppStore.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TutorialsSeen.h"

namespace startuptest {
namespace {

namespace fs = std::filesystem;

// The bundle folder in the source tree. Tests that need downloads pass it to the backend as
// contentDir; the others start the backend without it.
const fs::path kServedContent = fs::path(GAME_SOURCE_DIR) / "tools" / "backend" / "content";

// Each test drives one or more program starts over the same data folder: SavePrefs or WriteVersion
// prepares the state, Boot starts, AwaitReal or RunFor advances, Restart ends that start.
class SplashSequenceTest : public testsupport::EngineFixture {
 protected:
  // The process was started on the fixture's engine, so it is destroyed before the base class
  // takes that engine down.
  void TearDown() override {
    process.reset();
    EngineFixture::TearDown();
  }

  // Writes through a PlayerPrefs object of its own, opened on the file in the data folder. Use it
  // only before Boot or after Restart, when no process is running that would hold preferences of
  // its own.
  void SavePrefs(const std::function<void(platform::PlayerPrefs&)>& write) {
    platform::PlayerPrefs prefs(dataDir() / "PlayerPrefs.sqlite");
    write(prefs);
    prefs.Save();
  }

  // Starts the program's way: the process, then the first scene (the splash).
  void Boot(const std::string& serverUrl) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before GameProcess::Start runs. The probe addresses stay on the loopback interface, which
    // keeps these checks off the network.
    std::ofstream(dataDir() / game::BackendSettings::kFileName) << nlohmann::json{
        {"internetProbeUrls", {"http://127.0.0.1:9/"}},
        {"analyticsProbeUrls",
         {"http://127.0.0.1:9/", "http://127.0.0.1:9/", "http://127.0.0.1:9/",
          "http://127.0.0.1:9/"}}}.dump();
    game::BootOptions boot;
    boot.dataDir = dataDir().string();
    boot.assetDir = testsupport::AssetDir().string();
    boot.serverUrl = serverUrl;
    // Must precede Start, so that the process begins with the tutorials already marked in its data
    // folder.
    testsupport::MarkTutorialsSeen(dataDir());
    process = game::GameProcess::Start(engine(), boot);
    // The ASSERT macros compile only in functions that return void, so Boot hands its result over
    // through the process member.
    ASSERT_NE(process, nullptr);
    game::RegisterGameScenes(engine(), *process);
    // Cleared after the setup and before the first scene loads, so Lines and LineIndex see what
    // was logged from the splash onwards.
    log_->Clear();
    engine().scenes().LoadScene(game::FirstSceneName());
    Frame();
    ASSERT_NE(Splash(), nullptr);
  }
  // The process goes first because it runs on the engine being replaced. The data folder is left
  // alone, so the next Boot finds the saved preferences and the downloaded content. Until then
  // process is null.
  void Restart() {
    process.reset();
    RestartEngine();
  }

  // The first component of that type in the active scene.
  template <typename T>
  T* Find() {
    // Null covers both no active scene and no such component. Conditions polled across the change
    // from splash to board therefore have to test the pointer, as the progress lambda does with
    // Splash().
    engine::Scene* scene = engine().scenes().GetActiveScene();
    if (scene == nullptr) return nullptr;
    for (const auto& object : scene->objects())
      if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  game::SplashScript* Splash() { return Find<game::SplashScript>(); }
  game::UpdatePanel* Update() { return Find<game::UpdatePanel>(); }

  // Frames (virtual time) with real pauses, for answers from the backend.
  bool AwaitReal(const std::function<bool()>& done, double seconds = 20) {
    // The deadline is on the real clock while Frame moves the virtual one, so the limit of 20
    // seconds says nothing about game time. The condition is tested before the first frame, so one
    // that already holds returns at once.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The real pause gives the backend time to answer; without it the loop would spin through
      // frames of virtual time faster than replies can arrive.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    return true;
  }
  bool OnBoard() { return game::GameManager::instance() != nullptr; }
  // Lines of the last start.
  int Lines(const std::string& fragment) {
    // Counts records and not occurrences: a message holding the fragment twice adds one.
    int count = 0;
    const auto& records = log_->Records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].message.find(fragment) != std::string::npos) ++count;
    return count;
  }
  // A fragment that was not logged gives the number of records, one past the last index. In a
  // "comes before" check a missing first line therefore fails, since that value is less than no
  // index.
  std::size_t LineIndex(const std::string& fragment) {
    const auto& records = log_->Records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].message.find(fragment) != std::string::npos) return i;
    return records.size();
  }
  // Replaces the file in the backend's data folder. The tests call it with the backend already
  // running and before the Boot whose version check should see it.
  void WriteVersion(testsupport::TestBackend& backend, const nlohmann::json& config) {
    std::ofstream(backend.DataDir() / "version.json") << config.dump();
  }

  // Null before the first Boot and between Restart and the next Boot.
  std::unique_ptr<game::GameProcess> process;
};

// Covers two ways of failing: no address at all, and an address on a free port where nothing
// listens. Both must end on the board with the same log lines and the same first-start counters.
TEST_F(SplashSequenceTest, WithEveryRequestFailingTheBarFillsAndTheShippedCityOpens) {
  for (const std::string& server :
       {std::string(), "http://127.0.0.1:" + std::to_string(testsupport::FreeLoopbackPort())}) {
    SCOPED_TRACE(server.empty() ? "no backend address" : "a dead backend");
    Boot(server);
    // Virtual time, so the duration check below does not depend on how fast the machine runs.
    const double start = engine().clock().unscaledTime();
    float lastProgress = 0;
    ASSERT_TRUE(AwaitReal([&] {
      // The splash is gone once the board scene is active, so its progress is copied on each poll
      // and the last value seen is the one checked.
      if (auto* splash = Splash()) lastProgress = splash->currentProgress;
      return OnBoard();
    }));
    // At 0.30 a second a full bar needs 1 / 0.30 = 3.33 seconds, which the next check rounds down
    // to 3.3.
    EXPECT_FLOAT_EQ(lastProgress, 1.0f);
    // The bar moves at most 0.30 a second.
    EXPECT_GE(engine().clock().unscaledTime() - start, 3.3);
    for (const char* step : {"Free", "Update", "AddressableCities", "AddressableMapIcons",
                             "AddressableBoard", "OnlineLiveOps", "ServerTime", "OnlineOffers"}) {
      if (std::string(step) == "Free") continue;  // completed without a line
      // The comma closes the step name, so a name cannot match a longer one that starts the same
      // way. The count of 1 also catches a step completed twice.
      EXPECT_EQ(Lines(std::string("Loaded splash step: ") + step + ","), 1) << step;
    }
    const auto& tehran = process->dataManager().GetArtDataSO()->cityArtDatas[0];
    EXPECT_TRUE(tehran.cityPrefab.has_value()) << "the first city ships with the game";
    game::DataManager& data = process->dataManager();
    // These counters hold only for a fresh data folder, which is why the loop empties it after
    // each case.
    EXPECT_EQ(data.GetTotalSessionCount(), 1);
    EXPECT_EQ(data.GetEnterDay(), 1);
    EXPECT_TRUE(data.IsNewUser());
    Restart();
    // Done after Restart has destroyed the process, because the preferences file lies in this
    // folder. Without it the second case would count a second session.
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
  }
}

TEST_F(SplashSequenceTest, TheSupportPanelHoldsTheSceneChangeUntilItCloses) {
  Boot("");
  // Waits until all eight steps are complete, so from here the scene change is held back by the
  // stopped actions and not by loading.
  ASSERT_TRUE(AwaitReal([&] { return Splash()->CompletedSteps().size() == 8u; }));
  Splash()->StopAllActions();
  RunFor(10);
  EXPECT_FALSE(OnBoard());
  Splash()->ResumeActions();
  const double resumed = engine().clock().unscaledTime();
  ASSERT_TRUE(AwaitReal([&] { return OnBoard(); }));
  // Resuming must wait the whole SplashDuration again, although ten seconds have passed since the
  // stop. The 0.05 allows for frame granularity.
  EXPECT_GE(engine().clock().unscaledTime() - resumed, game::SplashScript::SplashDuration - 0.05);
}

// Each case has its own backend and an emptied data folder, so a verdict or a postponement stored
// by one case cannot reach the next.
TEST_F(SplashSequenceTest, TheVersionTableDecidesWhetherTheSplashGoesOn) {
  // This build is version 41.
  struct Case {
    const char* name;
    nlohmann::json config;
    // The newest version the player has already put off, saved before the start; 0 stands for
    // none.
    int lastMaxVersion;
    bool panel, laterButton;
  };
  // With build 41, a minimum of 42 forces the update and offers no Later button. A minimum of 38
  // with a newest of 42 offers both buttons, unless 42 was postponed before. A newest of 41 leaves
  // nothing to ask.
  const Case cases[] = {
      {"below the minimum", {{"MinVersion", 42}, {"MaxVersion", 45}}, 0, true, false},
      {"between minimum and newest", {{"MinVersion", 38}, {"MaxVersion", 42}}, 0, true, true},
      {"newest already postponed", {{"MinVersion", 38}, {"MaxVersion", 42}}, 42, false, false},
      {"the newest", {{"MinVersion", 38}, {"MaxVersion", 41}}, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TestBackend backend;
    ASSERT_TRUE(backend.Start());
    WriteVersion(backend, c.config);
    SavePrefs(
        [&](platform::PlayerPrefs& prefs) { prefs.SetInt("LastMaxVersion", c.lastMaxVersion); });
    Boot(backend.BaseUrl());
    // Waits for whichever outcome comes first, so a wrong one fails in the checks below instead of
    // running into the time limit. Update() is tested for null because the board scene may already
    // be active.
    ASSERT_TRUE(AwaitReal([&] { return OnBoard() || (Update() && Update()->IsShown()); }));
    if (!c.panel) {
      EXPECT_TRUE(OnBoard());
    } else {
      EXPECT_EQ(Update()->laterBtnGO->activeSelf(), c.laterButton);
      RunFor(8);
      EXPECT_FALSE(OnBoard()) << "the panel holds the splash";
      // While the panel is open the bar may not pass 0.32; the small addition absorbs float
      // rounding.
      EXPECT_LE(Splash()->currentProgress, 0.32f + 1e-4f);
      if (c.laterButton) {
        Update()->laterBtn->onClick.Invoke();
        ASSERT_TRUE(AwaitReal([&] { return OnBoard(); }));
        // Later stores the MaxVersion it postponed, here 42, which is the state the third case
        // starts from.
        EXPECT_EQ(process->dataManager().GetLastMaxVersion(), 42);
      }
    }
    // Only the case below the minimum leaves 1. Postponing, or needing no update, leaves 0.
    EXPECT_EQ(process->dataManager().Prefs().GetInt("ForceUpdateRequired"),
              c.laterButton || !c.panel ? 0 : 1);
    Restart();
    fs::remove_all(dataDir());
    fs::create_directories(dataDir());
  }
}

TEST_F(SplashSequenceTest, AForcedVerdictHoldsOfflineStartsAndOpensOnlyAWellFormedPackage) {
  testsupport::TestBackend backend;
  ASSERT_TRUE(backend.Start());
  // 50 is above this build's 41, so the update is forced. MaxVersion is left out, which the parser
  // accepts.
  WriteVersion(backend, {{"MinVersion", 50}, {"PackageName", "ir.example.newgame"}});
  Boot(backend.BaseUrl());
  ASSERT_TRUE(AwaitReal([&] { return Update()->IsShown(); }));
  Update()->updateBtn->onClick.Invoke();
  ASSERT_FALSE(process->appStore().Intents().empty());
  EXPECT_NE(process->appStore().Intents().back().data.find("ir.example.newgame"),
            std::string::npos);

  // A reply naming something that is not a package id opens the game's own page.
  WriteVersion(backend, {{"MinVersion", 50}, {"PackageName", "evil\"; rm -rf /"}});
  Restart();
  Boot(backend.BaseUrl());
  ASSERT_TRUE(AwaitReal([&] { return Update()->IsShown(); }));
  Update()->updateBtn->onClick.Invoke();
  ASSERT_FALSE(process->appStore().Intents().empty());
  // The stored intent must name the panel's own package id, so the text from the reply did not
  // replace it.
  EXPECT_NE(process->appStore().Intents().back().data.find(Update()->ownPackageId),
            std::string::npos);

  // Offline, the stored verdict holds the splash without any request.
  Restart();
  // The data folder still holds the verdict of the previous start, and the empty address rules out
  // a fresh answer.
  Boot("");
  RunFor(6);
  EXPECT_TRUE(Update()->IsShown());
  EXPECT_FALSE(OnBoard());
}

// The second half depends on the first: it reuses the bundles that the first start left in the
// data folder.
TEST_F(SplashSequenceTest, TheNextCitiesDownloadInTheBackgroundAndLoadFromTheCacheLater) {
  testsupport::TestBackend::Options options;
  options.contentDir = kServedContent;
  testsupport::TestBackend backend(options);
  ASSERT_TRUE(backend.Start());
  Boot(backend.BaseUrl());
  ASSERT_TRUE(AwaitReal([&] { return OnBoard(); }));
  // One city at a time, in order, up to five ahead of the first.
  ASSERT_TRUE(AwaitReal([&] { return process->dataManager().GetLastDownloadedCityIndex() == 5; }));
  const std::vector<std::string> order = {"Isfahan", "Shiraz", "Tabriz", "Mashhad", "Yazd"};
  // Compares neighbours, four pairs for five cities. The condition is i + 1 < size so that order[i
  // + 1] stays in range.
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    EXPECT_LT(LineIndex("Load " + order[i] + " Complete!"),
              LineIndex("Load " + order[i + 1] + " Complete!"));
  // Three more seconds give a wrongly started sixth download the chance to show up before its
  // absence is checked.
  RunFor(3);
  EXPECT_EQ(Lines("Load Kerman Complete!"), 0) << "six ahead is beyond the look-ahead";
  const auto& art = process->dataManager().GetArtDataSO()->cityArtDatas;
  EXPECT_TRUE(art[5].cityPrefab.has_value());
  EXPECT_FALSE(art[6].cityPrefab.has_value());

  // A later start in Isfahan with the backend gone: the city comes from the cache.
  Restart();
  backend.Stop();
  // City level 1 is Isfahan, index 1 of the art table, which the first start downloaded.
  SavePrefs([](platform::PlayerPrefs& prefs) { prefs.SetInt("CityLevel", 1); });
  Boot(backend.BaseUrl());
  ASSERT_TRUE(AwaitReal([&] { return OnBoard(); }));
  EXPECT_TRUE(process->dataManager().GetArtDataSO()->cityArtDatas[1].cityPrefab.has_value());
}

TEST_F(SplashSequenceTest, ACityMissingOfflineShowsTheDownloadPanelInsteadOfFailing) {
  SavePrefs([](platform::PlayerPrefs& prefs) { prefs.SetInt("CityLevel", 1); });
  Boot("");
  // The missing city must not block the start: the board opens, and the panel appears only when
  // the build button is pressed.
  ASSERT_TRUE(AwaitReal([&] { return OnBoard(); }));
  RunFor(2);
  game::GameManager::instance()->LoadSceneBuildButton();
  auto* panel = Find<game::AddressableDownloadContentPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_TRUE(panel->retryButton->interactable());
  EXPECT_EQ(panel->descriptionText->text(),
            game::AddressableDownloadContentPanel::descriptionForNotice);
  // Opening it again leaves one action on the button.
  int presses = 0;
  panel->SetupPanel([&] { ++presses; });
  // The second call has to replace the first action. If it added to it, one press would count 2.
  panel->SetupPanel([&] { ++presses; });
  panel->retryButton->onClick.Invoke();
  EXPECT_EQ(presses, 1);
  // The real action: the download fails without a backend; a notice says so.
  game::GameManager::instance()->LoadSceneBuildButton();
  // LoadSceneBuildButton has just set the panel up again, so this press runs the game's download
  // and not the counting lambdas.
  panel->retryButton->onClick.Invoke();
  RunFor(2);
  EXPECT_FALSE(panel->IsShown());
  auto* notice = Find<game::NoticeManager>();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_TRUE(LogContains("Failed to load CityPrefabScript for city: Isfahan"));
}

// Compares the count of loaded content before and after a visit, to show that the visit's load is
// still held once the model is in its slot.
TEST_F(SplashSequenceTest, AVisitedCityKeepsItsLoadWhileTheSlotHoldsItsModel) {
  testsupport::TestBackend::Options options;
  options.contentDir = kServedContent;
  testsupport::TestBackend backend(options);
  ASSERT_TRUE(backend.Start());
  Boot(backend.BaseUrl());
  ASSERT_TRUE(AwaitReal([&] { return OnBoard(); }));
  ASSERT_TRUE(AwaitReal([&] { return process->dataManager().GetLastDownloadedCityIndex() == 5; }));
  // Lets the background downloads settle, so the count taken next is a steady baseline.
  RunFor(2);
  auto* content = process->services().content;
  const std::size_t before = content->LoadedCount();
  // A city past the look-ahead, visited from the map.
  const auto& art = process->dataManager().GetArtDataSO()->cityArtDatas;
  ASSERT_FALSE(art[7].cityPrefab.has_value());
  game::GameManager::instance()->addressableManager->DownloadVisitContentButtonOnPanel(7);
  // art is a reference into the live table, so the condition sees the slot being filled.
  ASSERT_TRUE(AwaitReal([&] { return art[7].cityPrefab.has_value(); }));
  // Time in which an early release would bring the count back to the baseline.
  RunFor(3);
  EXPECT_GT(content->LoadedCount(), before) << "the visited city's load was let go";
}

// Tries one level below the table and one far beyond its end. Each must be logged and must start
// no load.
TEST_F(SplashSequenceTest, ACityLevelOutsideTheArtTableIsRefusedWithALine) {
  Boot("");
  ASSERT_TRUE(AwaitReal([&] { return OnBoard(); }));
  RunFor(2);
  auto* content = process->services().content;
  const std::size_t before = content->LoadedCount();
  auto* addressables = game::GameManager::instance()->addressableManager;
  for (const int level : {-1, 9999}) {
    SCOPED_TRACE(level);
    process->dataManager().SetCityLevel(level);
    // Cleared per level, so the lines of -1 cannot satisfy the check for 9999.
    log_->Clear();
    addressables->CheckForNewCities(0);
    addressables->CheckForNewBoard(0);
    addressables->DownloadContentButtonOnPanel();
    RunFor(1);
    EXPECT_GE(Lines("is not a city of the art table"), 2);
    EXPECT_EQ(content->LoadedCount(), before);
  }
  process->dataManager().SetCityLevel(0);
}

// ---- parts on their own ---------------------------------------------------------------

TEST_F(SplashSequenceTest, APartialStepMovesTheTargetByItsShareOnly) {
  // An empty scene lets the splash component run without a process or a backend.
  engine().scenes().RegisterScene("Empty", [](engine::Scene&) {});
  engine::Scene* scene = engine().scenes().LoadScene("Empty");
  ASSERT_NE(scene, nullptr);
  auto* splash = scene->CreateGameObject("SplashScript")->AddComponent<game::SplashScript>();
  ASSERT_NE(splash, nullptr);
  const float before = splash->Target();
  splash->CompleteLoadingStep(game::SplashLoadingStep::AddressableCities, 0.5f);
  // Half of the step was reported and the target moved by 0.075, so the step's full share is 0.15.
  // A partial report must not enter the completed set.
  EXPECT_NEAR(splash->Target() - before, 0.075f, 1e-6f);
  EXPECT_EQ(splash->CompletedSteps().count(game::SplashLoadingStep::AddressableCities), 0u);
}

TEST(StartupSystemManager, FrameRateAndTierBoundaries) {
  // The limits belong to the lower band: 1500 still gives 15 and 1501 gives 30, 6000 still gives
  // 60 and 6001 gives 90.
  EXPECT_EQ(game::StartupSystemManager::FrameRateForMemory(1500), 15);
  EXPECT_EQ(game::StartupSystemManager::FrameRateForMemory(1501), 30);
  EXPECT_EQ(game::StartupSystemManager::FrameRateForMemory(4000), 30);
  EXPECT_EQ(game::StartupSystemManager::FrameRateForMemory(6000), 60);
  EXPECT_EQ(game::StartupSystemManager::FrameRateForMemory(6001), 90);
  struct Case {
    int ram, gpu, cpus;
    const char* tier;
  };
  // Each pair changes one value to cross one limit: 8 to 6 processors drops Medium to Low, 7000 to
  // 6999 memory drops High to Medium, and 5000 to 4999 drops Medium to Low.
  const Case cases[] = {{8000, 3500, 8, "MediumMobile"}, {8000, 3500, 6, "LowMobile"},
                        {7000, 4000, 8, "HighMobile"},   {6999, 4000, 8, "MediumMobile"},
                        {5000, 3000, 8, "MediumMobile"}, {4999, 3000, 8, "LowMobile"}};
  for (const Case& c : cases)
    EXPECT_EQ(game::StartupSystemManager::TierName(c.ram, c.gpu, c.cpus), c.tier)
        << c.ram << " " << c.gpu << " " << c.cpus;
}

TEST(SplashDailyEnter, ANewDayIsAnotherDateYearIncluded) {
  using engine::DateTime;
  // The hour is fixed at noon, so only the date can make a difference.
  const auto at = [](int y, int m, int d) { return DateTime(y, m, d, 12, 0, 0); };
  EXPECT_FALSE(game::SplashScript::IsNewDay(at(2026, 3, 4), at(2026, 3, 4)));
  EXPECT_TRUE(game::SplashScript::IsNewDay(at(2026, 3, 4), at(2026, 3, 5)));
  EXPECT_TRUE(game::SplashScript::IsNewDay(at(2025, 3, 4), at(2026, 3, 4)))
      << "the same day a year later is a new day";
}

TEST(VersionClass, RepliesAreReadDefensively) {
  EXPECT_EQ(
      game::VersionClass::Parse(R"({"MinVersion":3,"MaxVersion":5,"PackageName":"a.b","x":1})")
          ->MaxVersion,
      5);
  // An empty object is a valid reply whose minimum is 0, which forces nobody to update.
  EXPECT_EQ(game::VersionClass::Parse(R"({})")->MinVersion, 0);
  // One bad field rejects the whole reply: the wrong type for a version or the package name, a
  // number too large for an int, a root that is not an object, or text that is not JSON.
  for (const char* bad : {"", "[]", R"({"MinVersion":"3"})", R"({"MaxVersion":1e20})",
                          R"({"PackageName":7})", "<html>"})
    EXPECT_FALSE(game::VersionClass::Parse(bad)) << bad;
}

}  // namespace
}  // namespace startuptest

#pragma once
// The whole game (process, scenes, gameplay scene) in virtual time next to a
// local backend whose clock follows the game's virtual clock, so the
// backend's days turn when the game's do. The game and the backend share the
// test signing key; the game logs in as a guest. A restart ends the process
// normally and starts the next one later on the same data folder.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/backend/BackendSettings.h"
#include "game/boot/GameBoot.h"
#include "game/boot/GameProcess.h"
#include "game/core/Data/PendingRewardsJsonData.h"
#include "game/core/Data/TournamentLeaderboardJsonData.h"
#include "game/core/Features/Ui/INotificationManager.h"
#include "game/core/GamePlay/Management/DataManager.h"
#include "game/core/GamePlay/Management/GameManager.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardController.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewIcon.h"
#include "game/tournaments/TournamentLeaderboard/TournamentLeaderboardViewPanel.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TesterBuild.h"
#include "tests/support/TutorialsSeen.h"
#include "tests/support/VevivedivRecorder.h"

namespace tournamenttest {

// The local notifications the feature asks for.
struct RecordingNotifications : game::INotificationManager {
  struct Scheduled {
    game::NotificationType type;
    std::string title;
    std::string message;
    engine::DateTime date;
  };
  std::vector<Scheduled> scheduled;
  int resets = 0;
  void AddNotification(game::NotificationType type, const std::string& title,
                       const std::string& message, game::NotificationIcon,
                       const engine::DateTime& date, bool) override {
    scheduled.push_back({type, title, message, date});
  }
  void ResetNotification(game::NotificationType type) override {
    ++resets;
    std::erase_if(scheduled, [type](const Scheduled& s) { return s.type == type; });
  }
  // Those of one type (the free dice schedule theirs too).
  std::vector<Scheduled> Of(game::NotificationType type) const {
    std::vector<Scheduled> of;
    for (const auto& s : scheduled)
      if (s.type == type) of.push_back(s);
    return of;
  }
};

inline int64_t UnixMs(const engine::DateTime& utc) {
  return static_cast<int64_t>(utc.UnixSeconds() * 1000.0);
}

class TournamentWorld : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    recorder_ = std::make_unique<testsupport::VevivedivRecorder>();
    backendMs_ = UnixMs(engine().clock().UtcNow());
  }
  void TearDown() override {
    process_.reset();
    if (backend_) backend_->Stop();
    EngineFixture::TearDown();
  }

  // Starts the local backend (its clock is the game's virtual clock).
  void StartBackend() {
    testsupport::TestBackend::Options options;
    options.clockMs = [this] { return backendMs_.load(); };
    backend_ = std::make_unique<testsupport::TestBackend>(options);
    ASSERT_TRUE(backend_->Start());
  }

  // Starts the game: `savedState` writes preferences first; without a started
  // backend, or with `online` false, the device reports no network.
  void Boot(std::function<void(platform::PlayerPrefs&)> savedState = {}, bool online = true) {
    nlohmann::json settings = {{"tournamentSigningKey", testsupport::kTestSigningKey}};
    if (backend_) settings["internetProbeUrls"] = {ServerUrl() + "/health"};
    settings.update(extraSettings_);
    std::ofstream(dataDir() / game::BackendSettings::kFileName) << settings.dump();
    {
      platform::PlayerPrefs prefs(dataDir() / "PlayerPrefs.sqlite");
      testsupport::MarkTutorialsSeen(prefs);
      if (savedState) savedState(prefs);
      prefs.Save();
    }
    game::BootOptions boot;
    boot.dataDir = dataDir().string();
    boot.assetDir = testsupport::AssetDir().string();
    if (backend_) boot.serverUrl = ServerUrl();
    // A tester build's process, as the suite's builds are.
    boot.testerTools = testsupport::kTesterTools;
    process_ = game::GameProcess::Start(engine(), boot);
    ASSERT_NE(process_, nullptr);
    process_->services().device->SetNetworkReachable(online && backend_ != nullptr);
    engine().scenes().LoadScene(game::RegisterGameScenes(engine(), *process_));
    ASSERT_NE(hub(), nullptr);
    hub()->notificationManager = &notifications_;
    Frame();
  }

  // Ends the process as a normal quit does and starts the next one `later`.
  void Restart(engine::TimeSpan later, std::function<void(platform::PlayerPrefs&)> savedState = {},
               bool online = true) {
    const engine::DateTime next = engine().clock().UtcNow() + later;
    process_.reset();
    options_.startUtc = next;
    RestartEngine();
    recorder_ = std::make_unique<testsupport::VevivedivRecorder>();
    notifications_ = {};
    backendMs_ = UnixMs(next + backendAhead_);
    Boot(std::move(savedState), online);
  }

  // Frames (the backend's clock following the game's) until `done` holds or
  // `seconds` of real time pass.
  bool AwaitReal(const std::function<bool()>& done, double seconds = 15) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      backendMs_ = UnixMs(engine().clock().UtcNow() + backendAhead_);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    return true;
  }
  // Until every request in flight has ended.
  bool AwaitQuiet() {
    return AwaitReal([this] { return process_->services().http->ActiveCount() == 0; });
  }
  bool AwaitLogin() {
    return AwaitReal([this] { return !data().GetUserAuthToken().empty(); }) && AwaitQuiet();
  }
  // Runs one synchronisation of the slot to its end; its result.
  bool Sync() {
    bool done = false, result = false;
    controller().StartCoroutine(controller().GetOnlineTournamentData([&](bool r) {
      done = true;
      result = r;
    }));
    EXPECT_TRUE(AwaitReal([&] { return done; }));
    EXPECT_TRUE(AwaitQuiet());
    return result;
  }
  // Marks the running slot as entered with `score` (the entry by tokens is
  // another feature's) and submits it; the submission's result.
  bool EnterAndSubmit(int score) {
    doc().EnteredTournament = true;
    doc().TotalToken = score;
    bool done = false, result = false;
    controller().StartCoroutine(controller().SendTotalTokenOnline([&](bool r) {
      done = true;
      result = r;
    }));
    EXPECT_TRUE(AwaitReal([&] { return done; }));
    return result;
  }

  // Where the game reaches the backend: the backend itself, or a stand-in in front of it.
  std::string ServerUrl() const { return serverUrl_.empty() ? backend_->BaseUrl() : serverUrl_; }

  game::GameManager* hub() { return game::GameManager::instance(); }
  game::DataManager& data() { return process_->dataManager(); }
  game::TournamentLeaderboardController& controller() {
    return *dynamic_cast<game::TournamentLeaderboardController*>(
        hub()->tournamentLeaderboardController);
  }
  game::TournamentLeaderboardJsonData& doc() { return *controller()._model->DataJson; }
  game::TournamentLeaderboardViewPanel& panel() { return *controller()._viewPanel; }
  // Reward sets handed over for a tournament prize and not yet paid.
  std::vector<game::PendingRewardSet> PrizeSets() {
    std::vector<game::PendingRewardSet> sets;
    for (const auto& set : data().GetPendingRewards().Sets)
      if (set.Reason == "TournamentLeaderboard/FinishedTournament") sets.push_back(set);
    return sets;
  }
  static void City(platform::PlayerPrefs& prefs, int city) { prefs.SetInt("CityLevel", city); }

  // The key comes from the settings file the test writes, whatever the shell has.
  testsupport::ScopedEnv noEnvironmentKey_{game::BackendSettings::kSigningKeyVariable, nullptr};
  std::unique_ptr<testsupport::TestBackend> backend_;
  std::atomic<int64_t> backendMs_{0};
  std::string serverUrl_;
  // More settings for the game's settings file.
  nlohmann::json extraSettings_ = nlohmann::json::object();
  // How far the backend's clock runs ahead of the game's.
  engine::TimeSpan backendAhead_{};
  std::unique_ptr<game::GameProcess> process_;
  std::unique_ptr<testsupport::VevivedivRecorder> recorder_;
  RecordingNotifications notifications_;
};

}  // namespace tournamenttest

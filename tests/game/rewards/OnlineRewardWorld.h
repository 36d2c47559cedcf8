#pragma once
// The whole game against a local backend of its own: the game logs in as a
// guest at the start, so requests that need the bearer token go through.

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "game/backend/BackendSettings.h"
#include "game/ui/Hub/UiManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HttpClient.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/CollectRewardPanel.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RewardPanelDriver.h"

namespace gametest {

class OnlineRewardWorld : public GameWorld {
 protected:
  void TearDown() override {
    GameWorld::TearDown();
    backend_.Stop();
  }

  // Starts the backend, then the game pointed at it, and waits for the login.
  void StartOnline(std::function<void(platform::PlayerPrefs&)> savedState = {}) {
    ASSERT_TRUE(backend_.Start());
    nlohmann::json settings = {{"serverUrl", backend_.BaseUrl()},
                               {"internetProbeUrls", {backend_.Url("/health")}}};
    std::ofstream(dataDir() / game::BackendSettings::kFileName) << settings.dump();
    StartGame(std::move(savedState));
    process_->services().device->SetNetworkReachable(true);
    ASSERT_TRUE(AwaitReal([this] { return !data().GetUserAuthToken().empty(); }));
    ASSERT_TRUE(AwaitReal([this] { return process_->services().http->ActiveCount() == 0; }));
  }

  // Frames until `done`, waiting on the backend in real time.
  bool AwaitReal(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Frame();
    }
    return true;
  }

  game::RewardManager& rewardPanel() { return *testsupport::AsRewardPanel(ui().rewardManager()); }
  bool CollectAll() {
    return AwaitReal([this] { return testsupport::CollectRewardPanel(rewardPanel()); });
  }

  testsupport::TestBackend backend_;
};

}  // namespace gametest

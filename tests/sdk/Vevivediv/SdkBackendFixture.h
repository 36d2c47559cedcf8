#pragma once
// The studio SDK on a fresh virtual-time engine against the local backend's
// analytics server (started per test). Replies arrive in real time, so
// AwaitReal() runs frames until a condition holds or a real-time limit passes.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/Registry.h"
#include "sdk/Vevivediv/IVevivedivDeviceInfoProvider.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "tests/support/BackendFixture.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/VevivedivRecorder.h"
#include "tools/backend/src/AnalyticsFeature.h"

namespace sdktest {

class FakeDevice : public game::IVevivedivDeviceInfoProvider {
 public:
  std::string GetDeviceModel() override {
    if (failing) throw std::runtime_error("the device cannot be read");
    return "Test PC";
  }
  std::string GetDeviceResolution() override { return "1080 x 1920 @ 60Hz"; }
  int32_t GetDeviceRam() override { return 8192; }
  std::string GetDeviceOS() override { return "Linux test"; }
  game::VevivedivMap GetAdditionalDeviceInfo() override { return {{"processorCount", 4}}; }
  bool failing = false;
};

class SdkBackendFixture : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(backend_.Start());
    auto* analytics = dynamic_cast<localbackend::AnalyticsFeature*>(
        backend_.Server().FindFeature(localbackend::AnalyticsFeature::kName));
    ASSERT_NE(analytics, nullptr);
    hub = analytics->Hub();
    ASSERT_NE(hub, nullptr);
    info = std::make_shared<testsupport::VevivedivRecorder::InfoProvider>();
    info->userId = "";
    info->sessionId = "";
    info->secretKey = localbackend::AnalyticsFeature::BuildSecretKey();
    device = std::make_shared<FakeDevice>();
    options.hub.reconnectDelaysSeconds = {0, 0.2};
  }

  void TearDown() override {
    // The SDK's objects (and their sockets) go before the server.
    engine_.reset();
    engine::Registry::Reset();
    backend_.Stop();
    EngineFixture::TearDown();
  }

  // Frames until `done` holds or `seconds` of real time pass.
  bool AwaitReal(const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      Frame();
    }
    return true;
  }

  // Runs the SDK's start to its end; false when it did not end in time.
  bool Init(const std::string& baseUrl = "") {
    game::Task<> init =
        game::Vevivediv::Init(baseUrl.empty() ? hub->BaseUrl() : baseUrl, info, device, options);
    return AwaitReal([&] { return init.IsDone(); });
  }

  // The events the server stored, by name.
  std::vector<localbackend::AnalyticsHub::StoredEvent> Stored(const std::string& name) const {
    std::vector<localbackend::AnalyticsHub::StoredEvent> found;
    for (auto& event : hub->Events())
      if (event.name == name) found.push_back(event);
    return found;
  }
  bool AwaitStored(const std::string& name, std::size_t count = 1) {
    return AwaitReal([&] { return Stored(name).size() >= count; });
  }

  testsupport::TestBackend backend_;
  localbackend::AnalyticsHub* hub = nullptr;
  std::shared_ptr<testsupport::VevivedivRecorder::InfoProvider> info;
  std::shared_ptr<FakeDevice> device;
  game::VevivedivInitOptions options;
};

}  // namespace sdktest

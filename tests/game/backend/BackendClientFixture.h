#pragma once
// The backend client on a fresh virtual-time engine: the player state store on
// a temporary folder, an HTTP client pumped every frame, the request pipeline,
// the probes and the server clock pointed at a local backend (started by the
// test), and a bare component that callers start their routines on.
//
// Replies arrive in real time, so AwaitReal() runs frames (and pumps HTTP)
// until a condition holds or a real-time limit passes.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/CheckConnection.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/backend/Server/ServerTime.h"
#include "game/core/ProcessServices.h"
#include "platform/device/DeviceInfo.h"
#include "platform/net/HttpClient.h"
#include "tests/game/core/data/DataManagerTestSupport.h"
#include "tests/support/BackendFixture.h"

namespace backendtest {

// What callers start their routines on.
class Caller : public engine::Component {};

// The outcome of one pipeline request: every callback run, in order.
struct Outcome {
  int successes = 0;
  int failures = 0;
  std::string reply;
  std::string message;

  int Calls() const { return successes + failures; }
  game::ServerRequestHandler::OnSucceeded Succeeded() {
    return [this](const std::string& text) {
      ++successes;
      reply = text;
    };
  }
  game::ServerRequestHandler::OnFailed Failed() {
    return [this](const std::string& text) {
      ++failures;
      message = text;
    };
  }
};

class BackendClientFixture : public game::testing::PlayerStateFixture {
 protected:
  void SetUp() override {
    PlayerStateFixture::SetUp();
    data = CreateManager();
    http = std::make_unique<platform::net::HttpClient>(HttpOptions());
    pumpHook_ = engine().AddFrameHook(engine::FramePhase::BeforeUpdate, [this] { http->Pump(); });
    platform::DeviceSettings deviceSettings;
    deviceSettings.networkReachable = true;
    deviceSettings.appVersion = "1.2.3";
    device = std::make_unique<platform::DeviceInfo>(dataDir(), deviceSettings);
    caller = engine().CreateGameObject("Caller")->AddComponent<Caller>();
  }

  void TearDown() override {
    engine().RemoveFrameHook(pumpHook_);
    PlayerStateFixture::TearDown();
    // The client goes before any server the test started, so no kept-alive
    // connection makes a server's stop wait.
    serverTime.reset();
    connection.reset();
    requests.reset();
    http.reset();
  }

  virtual platform::net::HttpClient::Options HttpOptions() { return {}; }

  // Points the client at `baseUrl` (none: offline) with these internet probes.
  void UseServer(const std::string& baseUrl, std::vector<std::string> probes = {}) {
    endpoints = std::make_unique<game::ApiEndpoints>(baseUrl);
    requests = std::make_unique<game::ServerRequestHandler>(*http, *data);
    if (probes.empty() && !baseUrl.empty()) probes = {baseUrl + "/health"};
    connection = std::make_unique<game::CheckConnection>(*http, *endpoints, std::move(probes));
    serverTime =
        std::make_unique<game::ServerTime>(engine().clock(), *data, *requests, *endpoints, *device);
    services.device = device.get();
    services.endpoints = endpoints.get();
    services.requests = requests.get();
    services.connection = connection.get();
    services.serverTime = serverTime.get();
  }

  // Runs frames until `done` holds or `seconds` of real time pass.
  bool AwaitReal(const std::function<bool()>& done, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      http->Pump(2);
      Frame();
    }
    return true;
  }
  // Starts `routine` on the caller and runs it to its end.
  bool Run(engine::Routine routine, double seconds = 10) {
    engine::RoutineHandle handle = caller->StartCoroutine(std::move(routine));
    return AwaitReal([&] { return !handle.IsRunning(); }, seconds);
  }
  // Frames for `seconds` of real time (for things that must not happen).
  void IdleReal(double seconds) {
    AwaitReal([] { return false; }, seconds);
  }

  game::DataManager* data = nullptr;
  std::unique_ptr<platform::net::HttpClient> http;
  std::unique_ptr<platform::DeviceInfo> device;
  std::unique_ptr<game::ApiEndpoints> endpoints;
  std::unique_ptr<game::ServerRequestHandler> requests;
  std::unique_ptr<game::CheckConnection> connection;
  std::unique_ptr<game::ServerTime> serverTime;
  game::ProcessServices services;
  Caller* caller = nullptr;

 private:
  int pumpHook_ = -1;
};

}  // namespace backendtest

#pragma once
// The studio SDK as the game uses it, started and connected over a recording
// transport: every event the game sends goes through the real facade, its
// registration and its events service, and arrives here as the wire record
// the hub would get. Made after the engine registry's reset (which stops the
// SDK and empties its locator again).

#include <memory>
#include <string>
#include <vector>

#include "sdk/Vevivediv/AnyEventDto.h"
#include "sdk/Vevivediv/INetworkDataHandler.h"
#include "sdk/Vevivediv/IVevivedivInfoProvider.h"
#include "sdk/Vevivediv/Vevivediv.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace testsupport {

class VevivedivRecorder {
 public:
  // One event as sent, its body and extras parsed back from their texts.
  struct Event {
    game::AnyEventDto dto;
    game::VevivedivMap body;
    game::VevivedivMap extras;
    const std::string& name() const { return dto.Name; }
  };

  class Transport : public game::INetworkDataHandler {
   public:
    game::Task<bool> Connect() override { return game::Task<bool>::FromResult(true); }
    game::Task<> Send(std::string channel, game::AnyEventDto dto) override;
    std::vector<std::string> channels;
    std::vector<Event> events;
  };

  // Answers at once from its fields.
  class InfoProvider : public game::IVevivedivInfoProvider {
   public:
    game::Task<std::string> GetUserId() override { return Text(userId); }
    game::Task<> SetUserId(std::string id) override {
      userId = std::move(id);
      return game::Task<>::Completed();
    }
    game::Task<std::string> GetAppVersion() override { return Text(appVersion); }
    game::Task<std::string> GetPreviousAppVersion() override { return Text(""); }
    game::Task<std::string> GetPreviousSDKVersion() override { return Text(""); }
    game::Task<std::string> GetSDKVersion() override { return Text(game::Vevivediv::SDK_VERSION); }
    game::Task<> SetSDKVersion(std::string version) override {
      storedSdkVersion = std::move(version);
      return game::Task<>::Completed();
    }
    game::Task<engine::DateTime> GetInstallationDate() override {
      return game::Task<engine::DateTime>::FromResult(installationDate);
    }
    game::Task<engine::DateTime> GetLastVisitDate() override {
      return game::Task<engine::DateTime>::FromResult(installationDate);
    }
    game::Task<std::string> GetSecretKey() override { return Text(secretKey); }
    game::Task<std::string> SetSessionId(std::string id) override {
      sessionId = std::move(id);
      return Text(sessionId);
    }
    game::Task<std::string> GetSessionId() override { return Text(sessionId); }

    std::string userId = "user-1";
    std::string sessionId = "session-1";
    std::string appVersion = "1.0.41";
    std::string secretKey;
    std::string storedSdkVersion;
    engine::DateTime installationDate{2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc};

   private:
    static game::Task<std::string> Text(std::string text) {
      return game::Task<std::string>::FromResult(std::move(text));
    }
  };

  // Registers the event path and marks the SDK as started and connected
  // (`start` false leaves the flags alone: the SDK stays stopped).
  explicit VevivedivRecorder(bool start = true);

  const std::vector<Event>& Events() const { return transport_->events; }
  // The events with that name, in the order sent.
  std::vector<Event> Named(const std::string& name) const;
  int Count(const std::string& name) const { return static_cast<int>(Named(name).size()); }
  // The body of the only event with that name (a test failure otherwise).
  game::VevivedivMap Body(const std::string& name) const;
  // Every event name in order.
  std::vector<std::string> Names() const;
  void Clear() { transport_->events.clear(); }

  Transport& transport() { return *transport_; }
  InfoProvider& info() { return *info_; }

 private:
  std::shared_ptr<Transport> transport_ = std::make_shared<Transport>();
  std::shared_ptr<InfoProvider> info_ = std::make_shared<InfoProvider>();
};

}  // namespace testsupport

#pragma once
// The hub transport: one connection to the analytics server's hub
// (base address + "hubs/DataHub") over WebSockets only, in the JSON hub
// protocol. Connect negotiates ({hub}/negotiate?negotiateVersion=1 with the
// bearer token), opens {hub}?id={connection token} with the scheme made ws or
// wss and the bearer token on the upgrade, and completes the handshake. Every
// record is sent as an invocation of "ReceiveAnyEvent" that wants no
// completion; whatever the server invokes is ignored.
//
// Keep-alive: a ping after `keepAliveSeconds` of silence on our side; a
// server silent for `serverTimeoutSeconds` counts as gone. A connection that
// is lost after Connect succeeded (closed by the server, cut, or silent) is
// reported to the connection listener and made again with backoff, each
// attempt renewing the token first (NetworkSetupSettings::RenewAuthToken) and
// negotiating afresh; sends fail while it is down. A failed Connect is not
// retried.
//
// Nothing is written to the console; the token never appears in a log line.
//
// Threading: main thread. The socket's I/O thread hands its events to this
// object's own queue, drained by the running engine's frame loop, which also
// runs the timers.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "sdk/Vevivediv/HubProtocol.h"
#include "sdk/Vevivediv/INetworkDataHandler.h"
#include "sdk/Vevivediv/NetworkSetupSettings.h"
#include "sdk/Vevivediv/VevivedivFrameHook.h"
#include "sdk/Vevivediv/VevivedivHttpClient.h"

namespace platform::net {
class WebSocketClient;
}

namespace game {

class NetworkDataHandlerSRWebSocketImpl : public INetworkDataHandler {
 public:
  static constexpr const char* kHubPath = "hubs/DataHub";
  static constexpr const char* kMethod = "ReceiveAnyEvent";

  enum class HubState { Disconnected, Connecting, Connected, Reconnecting };

  explicit NetworkDataHandlerSRWebSocketImpl(std::shared_ptr<NetworkSetupSettings> settings);
  ~NetworkDataHandlerSRWebSocketImpl() override;

  Task<bool> Connect() override;
  Task<> Send(std::string channel, AnyEventDto dto) override;
  void SetConnectionListener(std::function<void(bool connected)> listener) override {
    listener_ = std::move(listener);
  }
  bool Flush(double seconds) override;

  HubState State() const { return state_; }
  const std::string& HubUrl() const { return hubUrl_; }
  // Reconnection attempts begun since the last drop.
  int ReconnectAttempts() const { return attempt_; }
  // The reason the connection went down last ("" while it never did).
  const std::string& LastDropReason() const { return lastDropReason_; }

  // The hub's WebSocket address for a connection token: the scheme made ws
  // or wss and the token (percent-encoded) as "id".
  static std::string SocketUrl(const std::string& hubUrl, const std::string& connectionToken);

 private:
  // One negotiation, socket and handshake; throws with the reason on failure.
  Task<> Open();
  Task<> Reconnect();
  void MakeSocket();
  void OnFrame();
  void OnText(const std::string& text);
  void OnSocketClosed(int code, const std::string& reason);
  // Ends the open attempt in progress with `why`.
  void FailOpen(const std::string& why);
  // The connection went down after being up.
  void Lost(const std::string& why);
  void ScheduleReconnect();
  bool SendText(std::string text);
  double Now() const;
  platform::net::Headers AuthHeaders() const;

  std::shared_ptr<NetworkSetupSettings> settings_;
  std::string hubUrl_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::MainThreadQueue queue_;  // before the socket, which posts into it
  VevivedivHttpClient http_;
  std::unique_ptr<platform::net::WebSocketClient> socket_;
  VevivedivFrameHook frames_;
  std::function<void(bool)> listener_;

  HubState state_ = HubState::Disconnected;
  hub::MessageReader reader_;
  // The open attempt in progress (socket and handshake).
  std::optional<TaskCompletionSource<>> opening_;
  double openDeadline_ = 0;
  double lastSent_ = 0;
  double lastReceived_ = 0;
  double closingSince_ = -1;  // our own close of a silent connection, waiting for its end
  int attempt_ = 0;
  std::optional<double> reconnectAt_;
  bool reconnecting_ = false;
  std::string lastDropReason_;
};

}  // namespace game

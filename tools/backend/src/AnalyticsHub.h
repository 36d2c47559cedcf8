#pragma once
// The studio analytics server on this machine: one listener (HTTP and
// WebSocket, for the hub needs both on one address) serving
//   GET  api/Home                      the SDK's probe: 200
//   POST api/Auth                      {VevivedivUserId, VevivedivSecretKey, Role, ...}:
//                                      checks the key, keeps or makes the user id and
//                                      answers {"userVevivedivId", "jwtToken"}
//   GET  api/Configs/Initial           {"isEnabled": true}
//   POST hubs/DataHub/negotiate        (bearer token) a connection token for the socket
//   GET  hubs/DataHub?id=...           (bearer token) the hub's WebSocket: the JSON hub
//                                      protocol's handshake, pings, close, and each
//                                      "ReceiveAnyEvent" invocation kept as one row of
//                                      the backend's SQLite file
// Tokens are kept only as digests and expire after a while; an unknown
// connection id is 404, a second socket for one id 409.
//
// Tests change its answers and read what it received (thread-safe); nothing
// of the traffic is kept unless a test asks for it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/backend/src/BackendStore.h"

namespace localbackend {

class AnalyticsHub {
 public:
  // One event as the store keeps it.
  struct StoredEvent {
    std::string userId;
    std::string sessionId;
    int eventType = 0;
    std::string name;
    std::string body;
    std::string extras;
    int64_t eventNumber = -1;  // the extras' "TVRNX_EventNumberInClient"
    std::string connectionId;
  };
  struct Upgrade {
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
  };

  static std::vector<std::string> Schema();

  AnalyticsHub(BackendStore& store, std::string secretKey);
  ~AnalyticsHub();
  AnalyticsHub(const AnalyticsHub&) = delete;
  AnalyticsHub& operator=(const AnalyticsHub&) = delete;

  // Listens on host:port (0: any free port; a restart keeps the last port).
  bool Start(const std::string& host, int port, std::string* error = nullptr);
  // Stops listening and cuts every connection.
  void Stop();
  bool Running() const;
  int Port() const;
  // "http://host:port/".
  std::string BaseUrl() const;

  // ---- for tests ----
  // Keeps the frames, upgrades and authentication user ids below (up to a
  // bound) from now on; off unless a test turns it on.
  void RecordTraffic(bool on);
  void SetHomeStatus(int status);
  // The body of api/Configs/Initial (a JSON text or anything else).
  void SetConfigReply(std::string body);
  // Answers api/Auth with this status and body instead of authenticating.
  void SetAuthReply(std::optional<std::pair<int, std::string>> reply);
  // Answers the negotiation with this body (status 200) instead.
  void SetNegotiateReply(std::optional<std::string> body);
  // The handshake reply instead of {} (the record separator is added).
  void SetHandshakeReply(std::optional<std::string> message);
  void SetTokenLifetimeSeconds(double seconds);
  // How long a negotiation waits for its socket, and how many may wait.
  void SetNegotiationLimits(double lifetimeSeconds, std::size_t most);
  std::size_t WaitingNegotiations() const;
  void SetPingSeconds(double seconds);
  void SetClientTimeoutSeconds(double seconds);
  void SetSecretKey(std::string key);
  // Cuts every socket without a close frame.
  void DropConnections();
  // Sends a close message ({"type":7,...}) on every socket, then closes it.
  void CloseConnections(const std::string& error);
  // Sends `message` (the record separator included) on every socket.
  void SendToConnections(const std::string& message);

  // Recorded only while RecordTraffic is on:
  std::vector<std::string> ReceivedFrames() const;  // text frames from clients, as they came
  std::vector<std::string> SentFrames() const;      // text frames to clients
  int ClientCloseFrames() const;                    // sockets a client closed with a close frame
  std::vector<Upgrade> Upgrades() const;
  // The user ids that authentication requests carried, in order.
  std::vector<std::string> AuthUserIds() const;
  int AuthRequests() const;
  int Negotiations() const;
  std::size_t OpenConnections() const;
  std::vector<StoredEvent> Events() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace localbackend

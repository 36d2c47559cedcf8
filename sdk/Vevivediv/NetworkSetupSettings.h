#pragma once
// What the hub transport is built from: the base address, this run's access
// token (read each time the connection asks for it), how it renews the token
// before a reconnection, and the connection's timing.

#include <functional>
#include <string>
#include <vector>

#include "sdk/Vevivediv/Task.h"

namespace game {

struct HubOptions {
  // Waits before the reconnection attempts after a drop; the last one repeats
  // for every later attempt.
  std::vector<double> reconnectDelaysSeconds = {0, 2, 10, 30};
  // A ping after this much silence on our side; the server counts as gone
  // after `serverTimeoutSeconds` without a message from it.
  double keepAliveSeconds = 15;
  double serverTimeoutSeconds = 30;
  // Negotiation, WebSocket upgrade and handshake together.
  double handshakeTimeoutSeconds = 15;
  double requestTimeoutSeconds = 10;
  std::string caFile;  // trust these certificates instead of the system's (tests)
  // Monotonic seconds; the steady clock when unset (the peer's timers are real).
  std::function<double()> now;
};

struct NetworkSetupSettings {
  std::string BaseUrl;
  std::string AuthToken;
  // Fetches a fresh token into AuthToken before a reconnection; true when it
  // did. Unset: the token of the start is used again.
  std::function<Task<bool>()> RenewAuthToken;
  HubOptions Hub;
};

}  // namespace game

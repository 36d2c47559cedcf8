#pragma once
// A small WebSocket echo server (ws, or wss with a TLS identity) on loopback for
// tests of WebSocket clients: every text message comes back as it went out. The
// text "close" makes the server close the connection normally (code 1000,
// reason "bye"). DropConnections() cuts every connection without a close frame.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/backend/src/TlsIdentity.h"

namespace localbackend {

class EchoWebSocketServer {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    std::optional<TlsIdentity> tls;
  };
  struct Handshake {
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
  };

  EchoWebSocketServer();
  explicit EchoWebSocketServer(Options options);
  ~EchoWebSocketServer();
  EchoWebSocketServer(const EchoWebSocketServer&) = delete;
  EchoWebSocketServer& operator=(const EchoWebSocketServer&) = delete;

  bool Start(std::string* error = nullptr);
  void Stop();
  int Port() const;
  // "ws://127.0.0.1:port" or "wss://...".
  std::string Url() const;

  void DropConnections();
  std::size_t OpenConnections() const;
  std::vector<std::string> Received() const;
  std::vector<Handshake> Handshakes() const;

  struct State;  // shared with the I/O thread's connections

 private:
  std::shared_ptr<State> state_;
};

}  // namespace localbackend

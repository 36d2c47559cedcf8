#pragma once
// A blocking client of the analytics hub on this machine, for the backend's
// tests and load tool: authenticates with the build's key, negotiates, opens
// the hub's socket and completes the JSON protocol's handshake. Failures
// throw (a test or a benchmark stops there).

#include <memory>
#include <string>

namespace localbackend {

class HubLoopbackClient {
 public:
  // A new user's token from the hub on 127.0.0.1:`port`.
  static std::string Authenticate(int port);
  // A "ReceiveAnyEvent" invocation numbered `number` in its extras, with
  // `invocationId` when it wants a completion; the record separator ends it.
  static std::string EventInvocation(long long number, const std::string& invocationId = "");

  explicit HubLoopbackClient(int port);
  ~HubLoopbackClient();
  HubLoopbackClient(const HubLoopbackClient&) = delete;
  HubLoopbackClient& operator=(const HubLoopbackClient&) = delete;

  // Sends `text` as one text frame.
  void Write(const std::string& text);
  // The next message, without its record separator.
  std::string Read();

 private:
  struct Socket;
  std::unique_ptr<Socket> socket_;
};

}  // namespace localbackend

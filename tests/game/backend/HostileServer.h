#pragma once
// A tiny HTTP server on loopback for replies no real backend sends: it reads
// each request's head (and body), then writes whatever the test's handler
// returns, byte for byte (truncated, huge, not HTTP at all), after an
// optional delay, and closes the connection.

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace backendtest {

struct RawReply {
  std::string bytes;        // written as given
  double delaySeconds = 0;  // before anything is written
};

// A complete HTTP/1.1 reply with that status and body.
std::string HttpReply(int status, const std::string& body,
                      const std::string& contentType = "application/json");

class HostileServer {
 public:
  // `handler` gets the request line ("GET /path HTTP/1.1").
  explicit HostileServer(std::function<RawReply(const std::string& requestLine)> handler);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int Requests() const { return requests_; }

 private:
  void Serve();
  std::function<RawReply(const std::string&)> handler_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace backendtest

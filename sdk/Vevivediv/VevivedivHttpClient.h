#pragma once
// The SDK's HTTP client on the analytics server's base address: request paths
// are resolved below it, every request has a time-out, and the transfers are
// moved along by the running engine's frame loop, so each reply finishes its
// task on the main thread. No authorization header is added here, and nothing
// is logged (headers and bodies may hold the key or the token).
//
// Destroying the client, or the engine going away first, ends the tasks of
// requests still running with an error (BrokenPromise), so no waiting
// coroutine is left behind.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "sdk/Vevivediv/Task.h"
#include "sdk/Vevivediv/VevivedivFrameHook.h"

namespace game {

class VevivedivHttpClient {
 public:
  struct Options {
    double timeoutSeconds = 10;
    std::string caFile;  // trust these certificates instead of the system's (tests)
  };

  VevivedivHttpClient(std::string baseUrl, Options options);

  const std::string& BaseUrl() const { return baseUrl_; }
  // GET of `path` below the base address.
  Task<platform::net::HttpResponse> Get(const std::string& path,
                                        platform::net::Headers headers = {});
  // POST of a JSON text to `path` below the base address.
  Task<platform::net::HttpResponse> PostJson(const std::string& path, std::string body,
                                             platform::net::Headers headers = {});

 private:
  Task<platform::net::HttpResponse> Send(platform::net::HttpRequest request);

  // Shared with the frame hook, which pumps it and drops its requests when
  // the engine goes.
  struct Core {
    platform::net::HttpClient client;
    std::vector<platform::net::RequestHandle> requests;
    explicit Core(platform::net::HttpClient::Options options) : client(std::move(options)) {}
    void Pump();
    void DropAll();
  };

  std::string baseUrl_;
  Options options_;
  std::shared_ptr<Core> core_;
  VevivedivFrameHook pump_;
};

// `path` resolved below `baseUrl` (which ends with "/"): "api/Home" on
// "http://host/v/" gives "http://host/v/api/Home".
std::string ResolveBelow(const std::string& baseUrl, const std::string& path);
// True for an https address, or an http one whose host is this machine
// (localhost, 127.x.x.x, [::1]): where a secret may travel.
bool IsSecureOrLoopback(const std::string& url);

}  // namespace game

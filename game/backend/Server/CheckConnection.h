#pragma once
// Whether the device is online, and whether the backend answers. Each probe is
// a timed routine that hands one boolean to its callback: plain GETs outside
// the request pipeline (no token, no envelope, no log line), nothing cached
// between calls. A probe stopped with its component calls nothing.

#include <functional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"

namespace platform::net {
class HttpClient;
}

namespace game {

class ApiEndpoints;

class CheckConnection {
 public:
  using Callback = std::function<void(bool)>;

  // `internetProbeUrls`: the addresses the internet probe tries, in order.
  CheckConnection(platform::net::HttpClient& http, const ApiEndpoints& endpoints,
                  std::vector<std::string> internetProbeUrls);

  // Seconds each internet address and the server probe may take.
  double internetProbeTimeout = 3;
  double serverProbeTimeout = 5;

  // True when one of the internet probe addresses answered (a reply without
  // an HTTP error status); the addresses after it are not tried.
  engine::Routine CheckInternetIE(Callback callback);
  // True when the backend's base address answered with a success status.
  engine::Routine CheckServerIE(Callback callback);
  // The internet probe, then (only when it said true) the server probe.
  engine::Routine CheckFullConnectionIE(Callback callback);

  const std::vector<std::string>& internetProbeUrls() const { return internetProbeUrls_; }

 private:
  // The outcome of one plain GET: true unless a connection-level failure or
  // an HTTP error status.
  engine::Routine Probe(std::string url, double timeoutSeconds, bool& answered);

  platform::net::HttpClient& http_;
  const ApiEndpoints& endpoints_;
  std::vector<std::string> internetProbeUrls_;
};

}  // namespace game

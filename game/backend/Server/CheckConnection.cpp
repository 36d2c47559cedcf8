#include "game/backend/Server/CheckConnection.h"

#include <memory>

#include "game/backend/Server/ApiEndpoints.h"
#include "platform/net/HttpClient.h"

namespace game {

// Nested routines are made into a named local before they are awaited: this
// compiler mishandles temporaries holding callbacks inside a co_await
// expression (they may be released twice).

CheckConnection::CheckConnection(platform::net::HttpClient& http, const ApiEndpoints& endpoints,
                                 std::vector<std::string> internetProbeUrls)
    : http_(http), endpoints_(endpoints), internetProbeUrls_(std::move(internetProbeUrls)) {}

engine::Routine CheckConnection::Probe(std::string url, double timeoutSeconds, bool& answered) {
  answered = false;
  struct Outcome {
    bool done = false;
    bool answered = false;
  };
  auto outcome = std::make_shared<Outcome>();
  // Lives in this routine: a stopped probe cancels its request.
  platform::net::RequestHandle request = http_.Get(
      std::move(url), {}, timeoutSeconds, [outcome](const platform::net::HttpResponse& response) {
        outcome->answered = response.TransportOk() && response.status < 400;
        outcome->done = true;
      });
  // A plain pointer in the condition (see ServerRequestHandler.cpp).
  const bool* arrived = &outcome->done;
  co_await engine::WaitUntil([arrived] { return *arrived; });
  answered = outcome->answered;
}

engine::Routine CheckConnection::CheckInternetIE(Callback callback) {
  bool online = false;
  for (const std::string& url : internetProbeUrls_) {
    bool answered = false;
    co_await Probe(url, internetProbeTimeout, answered);
    if (answered) {
      online = true;
      break;
    }
  }
  if (callback) callback(online);
}

engine::Routine CheckConnection::CheckServerIE(Callback callback) {
  bool reachable = false;
  if (endpoints_.HasServer()) co_await Probe(endpoints_.ServerURL(), serverProbeTimeout, reachable);
  if (callback) callback(reachable);
}

engine::Routine CheckConnection::CheckFullConnectionIE(Callback callback) {
  bool internet = false;
  engine::Routine probe = CheckInternetIE([&internet](bool result) { internet = result; });
  co_await probe;
  bool server = false;
  if (internet) {
    engine::Routine serverStep = CheckServerIE([&server](bool result) { server = result; });
    co_await serverStep;
  }
  if (callback) callback(internet && server);
}

}  // namespace game

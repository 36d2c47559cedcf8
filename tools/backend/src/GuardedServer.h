#pragma once
// The HTTP(S) server of the local backend, built for strangers: every
// connection is served by its own loop with deadlines (a request's line and
// headers must arrive within a few seconds of its first byte, the whole
// request within a longer bound, an idle keep-alive connection is closed),
// a cap on the total size of a request's headers, TCP_NODELAY, a large
// listen backlog and a worker pool sized for many clients. Bodies are read
// through RequestGuard (size caps after decompression, JSON depth).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "tools/backend/src/TlsIdentity.h"

namespace httplib {
class Server;
}

namespace localbackend {

struct ServerLimits {
  std::size_t maxHeaderBytes = 32u << 10;  // request line and headers of one request
  std::size_t maxBodyBytes = 4u << 20;     // on the wire and after decompression
  int maxJsonDepth = 32;                   // nesting of a JSON body's arrays and objects
  double headerSeconds = 5;                // from a request's first byte to its blank line
  double requestSeconds = 30;              // from a request's first byte to its last
  double idleSeconds = 5;                  // a keep-alive connection waiting for its next request
  double writeSeconds = 10;                // for each part of a reply to leave
  std::size_t workers = 512;               // connections served at once
  int backlog = 1024;                      // connections waiting to be accepted
  std::size_t requestsPerConnection = 10000;
};

// A server with those limits (HTTPS with `tls`); nullptr with `error` set
// when the TLS identity does not parse.
std::unique_ptr<httplib::Server> MakeGuardedServer(const std::optional<TlsIdentity>& tls,
                                                   const ServerLimits& limits, std::string& error);

// After binding a server made above: lets its limits' backlog of
// connections wait to be accepted (the library listens with a small one).
void RaiseBacklog(httplib::Server& server);

// Marks the connection that serves the current request to be closed after
// its reply (its unread rest cannot be trusted). Call from a handler.
void CloseConnectionAfterReply();

}  // namespace localbackend

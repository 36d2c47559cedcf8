#pragma once
// How the server hands requests to the routes: every body is read with a
// size cap that holds after decompression (a small gzip body cannot inflate
// past it), JSON bodies nested deeper than the limit are refused before any
// route parses, stores or dumps them, and a request that matches no route is
// drained under the same caps.

#include <string_view>

#include "platform/json/JsonDocument.h"
#include "tools/backend/src/GuardedServer.h"
#include "tools/backend/src/RouteTable.h"

namespace localbackend {

// Whether the arrays and objects of JSON `text` nest at most `maxDepth` deep.
using platform::json::JsonDepthWithin;

// Registers every route of `routes` with `server` behind those checks.
void ServeRoutes(httplib::Server& server, const RouteTable& routes, const ServerLimits& limits);

}  // namespace localbackend

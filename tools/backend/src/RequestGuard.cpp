/*
 * Wraps the table's body-carrying routes so that a request is read, measured and checked before
 * its handler runs. ServeRoutes registers the routes, then catch-all patterns, then a pre-routing
 * check. WithBody builds the wrapper, which calls ReadBody to fill a copy of the request and turns
 * its result into a reply or a call to the handler. GET handlers are registered unwrapped, with
 * the pre-routing check in front of them.
 */
#include "tools/backend/src/RequestGuard.h"

#include <httplib.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "tools/backend/src/Envelope.h"

namespace localbackend {
namespace {

enum class BodyRead { Ok, TooLarge, Failed };

// The declared Content-Length, when there is one.
std::optional<unsigned long long> DeclaredLength(const httplib::Request& req) {
  // A missing, empty or partly numeric value ("12abc") gives nullopt, leaving the running count in
  // ReadBody as the cap. A number too big for the type becomes its maximum, which still reads as
  // too large.
  if (!req.has_header("Content-Length")) return std::nullopt;
  const std::string text = req.get_header_value("Content-Length");
  char* end = nullptr;
  const unsigned long long length = std::strtoull(text.c_str(), &end, 10);
  if (text.empty() || end == nullptr || *end != '\0') return std::nullopt;
  return length;
}

// Reads the body through `reader` into `into` (its body, or its files for a
// multipart form), at most `maxBytes` of content after decompression.
BodyRead ReadBody(const httplib::ContentReader& reader, std::size_t maxBytes,
                  httplib::Request& into) {
  // An early refusal only: a compressed body declares its compressed size, so the bytes are
  // counted again as they arrive.
  if (auto declared = DeclaredLength(into); declared && *declared > maxBytes)
    return BodyRead::TooLarge;
  std::size_t total = 0;
  bool tooLarge = false;
  // Counts before anything is stored. With a cap of 10, chunks of 6 and 5 give totals of 6 and 11,
  // so the second is never appended.
  auto fits = [&](std::size_t n) {
    total += n;
    tooLarge = tooLarge || total > maxBytes;
    return !tooLarge;
  };
  bool ok;
  if (into.is_multipart_form_data()) {
    auto current = into.files.end();
    ok = reader(
        [&](const httplib::MultipartFormData& file) {
          // Content chunks that follow belong to this part. Its names count too, so many empty
          // parts cannot grow past the cap.
          current = into.files.emplace(file.name, file);
          return fits(file.name.size() + file.filename.size() + file.content_type.size());
        },
        [&](const char* data, std::size_t n) {
          if (!fits(n) || current == into.files.end()) return false;
          current->second.content.append(data, n);
          return true;
        });
  } else {
    ok = reader([&](const char* data, std::size_t n) {
      if (!fits(n)) return false;
      into.body.append(data, n);
      return true;
    });
  }
  // Tested before `ok`, because stopping the reader at the cap also makes it report failure.
  if (tooLarge) return BodyRead::TooLarge;
  return ok ? BodyRead::Ok : BodyRead::Failed;
}

void RefuseTooLarge(const httplib::Request& req, httplib::Response& res, std::size_t maxBytes) {
  engine::Log::Warning("Local backend: ", req.method, " ", req.path, " refused: body over ",
                       maxBytes, " bytes");
  // Part of the body may still be unread; on a reused connection it would be taken for the next
  // request.
  CloseConnectionAfterReply();
  ReplyFail(res, 413, "Request too large");
}

// A route that reads its body first, under the caps, then runs `handler`
// (nullptr: answers 404 once the body is drained).
httplib::Server::HandlerWithContentReader WithBody(Handler handler, const ServerLimits& limits) {
  return [handler = std::move(handler), limits](const httplib::Request& req, httplib::Response& res,
                                                const httplib::ContentReader& reader) {
    // The incoming request is const, so the body goes into a copy, which the handler receives.
    httplib::Request full = req;
    switch (ReadBody(reader, limits.maxBodyBytes, full)) {
      case BodyRead::TooLarge:
        return RefuseTooLarge(req, res, limits.maxBodyBytes);
      case BodyRead::Failed:
        CloseConnectionAfterReply();
        return ReplyFail(res, 400, "Bad request body");
      case BodyRead::Ok:
        break;
    }
    if (!handler) return ReplyFail(res, 404, "Not found");
    if (!full.is_multipart_form_data() && !JsonDepthWithin(full.body, limits.maxJsonDepth)) {
      engine::Log::Warning("Local backend: ", req.method, " ", req.path,
                           " refused: body nested deeper than ", limits.maxJsonDepth);
      return ReplyFail(res, 400, "Bad request body");
    }
    handler(full, res);
  };
}

// Must match the methods given a ".*" route in ServeRoutes, since the pre-routing check leaves
// these to ReadBody.
bool ReadsBody(const std::string& method) {
  return method == "POST" || method == "PUT" || method == "PATCH" || method == "DELETE";
}

}  // namespace

void ServeRoutes(httplib::Server& server, const RouteTable& routes, const ServerLimits& limits) {
  // Table routes go first: the library takes the first match, so an earlier ".*" would hide them.
  for (const auto& route : routes.Routes()) {
    if (route.method == "GET") {
      server.Get(route.pattern, route.handler);
    } else if (route.method == "POST") {
      server.Post(route.pattern, WithBody(route.handler, limits));
    } else if (route.method == "PUT") {
      server.Put(route.pattern, WithBody(route.handler, limits));
    } else if (route.method == "DELETE") {
      server.Delete(route.pattern, WithBody(route.handler, limits));
    }
  }
  // A body sent to no route is drained under the same caps (the library
  // would otherwise read and inflate it whole before answering 404).
  server.Post(".*", WithBody(nullptr, limits));
  server.Put(".*", WithBody(nullptr, limits));
  server.Patch(".*", WithBody(nullptr, limits));
  server.Delete(".*", WithBody(nullptr, limits));
  // Other methods read a body into memory as it comes: refuse compressed ones.
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (ReadsBody(req.method) || !req.has_header("Content-Encoding") ||
        req.get_header_value("Content-Encoding") == "identity")
      return httplib::Server::HandlerResponse::Unhandled;
    CloseConnectionAfterReply();
    ReplyFail(res, 415, "Unsupported content encoding");
    return httplib::Server::HandlerResponse::Handled;
  });
}

}  // namespace localbackend

/*
 * Writes the JSON replies and reads the request parts that the handlers share. ReplyOk and
 * ReplyFail both go through ReplyJson, so status and content type are set in one place.
 */
#include "tools/backend/src/Envelope.h"

namespace localbackend {

void ReplyJson(httplib::Response& res, int status, const nlohmann::ordered_json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

void ReplyOk(httplib::Response& res, const nlohmann::ordered_json& data) {
  ReplyJson(res, 200, {{"succeed", true}, {"data", data}});
}

void ReplyFail(httplib::Response& res, int status, const std::string& message,
               const nlohmann::ordered_json& data) {
  ReplyJson(res, status,
            {{"succeed", false}, {"data", data}, {"contract", {{"message", message}}}});
}

std::optional<nlohmann::json> JsonBody(const httplib::Request& req, httplib::Response& res) {
  // Parsing runs with exceptions off, so malformed text comes back as a discarded value and gets
  // the same 400 as an array or a number.
  nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object()) {
    ReplyFail(res, 400, "Bad request body");
    return std::nullopt;
  }
  return body;
}

std::optional<std::string> BearerToken(const httplib::Request& req) {
  const std::string header = req.get_header_value("Authorization");
  constexpr std::string_view prefix = "Bearer ";
  // The scheme is matched case-sensitively, and "Bearer " with nothing after it gives no token.
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  return header.substr(prefix.size());
}

}  // namespace localbackend

#pragma once
// Replies in the backend's envelope: {"succeed": bool, "data": any,
// "contract": {"message": text}}, and small request helpers.

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace localbackend {

void ReplyJson(httplib::Response& res, int status, const nlohmann::ordered_json& body);
void ReplyOk(httplib::Response& res, const nlohmann::ordered_json& data = nullptr);
void ReplyFail(httplib::Response& res, int status, const std::string& message,
               const nlohmann::ordered_json& data = nullptr);
// The JSON object in the request body; replies 400 and gives nothing when absent.
std::optional<nlohmann::json> JsonBody(const httplib::Request& req, httplib::Response& res);
// The token of an "Authorization: Bearer <token>" header.
std::optional<std::string> BearerToken(const httplib::Request& req);

}  // namespace localbackend

/*
 * Builds the client's hub messages, judges the handshake reply and cuts incoming text at the
 * record separator.
 */
#include "sdk/Vevivediv/HubProtocol.h"

namespace game::hub {

std::string HandshakeRequest() {
  return std::string(R"({"protocol":"json","version":1})") + kRecordSeparator;
}

std::string PingMessage() {
  return std::string(R"({"type":6})") + kRecordSeparator;
}

std::string InvocationMessage(std::string_view target,
                              const platform::json::OrderedJson& arguments) {
  platform::json::OrderedJson message = platform::json::OrderedJson::object();
  message["type"] = static_cast<int>(MessageType::Invocation);
  message["target"] = std::string(target);
  message["arguments"] = arguments;
  // Invalid UTF-8 is replaced, where the default handler would throw. The dump escapes control
  // characters, so a 0x1E inside a value cannot end the message early.
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + kRecordSeparator;
}

std::optional<std::string> HandshakeRefusal(std::string_view message) {
  // With exceptions off, broken text gives a discarded value, which the object check below turns
  // away.
  platform::json::Json reply = platform::json::Json::parse(message, nullptr, false);
  if (!reply.is_object()) return std::string("the handshake reply is not a JSON object");
  if (reply.contains("type")) return std::string("the first message is no handshake reply");
  if (auto error = reply.find("error"); error != reply.end())
    return error->is_string() ? error->get<std::string>() : error->dump();
  return std::nullopt;
}

std::optional<std::string> MessageReader::Next() {
  const std::size_t end = pending_.find(kRecordSeparator);
  if (end == std::string::npos) return std::nullopt;
  std::string message = pending_.substr(0, end);
  // Erases the separator too: from "{}", 0x1E, "{" the call returns "{}" and keeps "{" for the
  // next Append.
  pending_.erase(0, end + 1);
  return message;
}

}  // namespace game::hub

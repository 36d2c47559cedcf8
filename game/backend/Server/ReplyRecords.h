#pragma once
// Reading reply records from a reply's document: a member name matches
// exactly or, failing that, without regard to case; missing members keep
// their defaults; members the record lacks are ignored (platform/json). A
// reply that did not parse, holds a member of the wrong type, or a number no
// integer field can hold gives nothing and a message, never a crash. A reply
// text (a test's, a stored one) converts to a ServerReply, parsed there.

#include <optional>
#include <string>

#include "game/backend/Server/ServerReply.h"
#include "platform/json/Json.h"

namespace game {

// False when `json` holds a fractional number outside the range of a 64-bit
// integer (or not finite): reading it into an integer field would overflow.
bool NumbersFitIntegers(const platform::json::Json& json);

template <typename T>
std::optional<T> ReadReplyRecord(const ServerReply& reply, std::string* error) {
  if (!reply.Parsed()) {
    if (error != nullptr) *error = reply.Error();
    return std::nullopt;
  }
  try {
    const platform::json::Json& json = reply.Document();
    if (!NumbersFitIntegers(json)) {
      if (error != nullptr) *error = "a number is out of range";
      return std::nullopt;
    }
    return json.template get<T>();
  } catch (const platform::json::Json::exception& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace game

#pragma once
// The check the reply targets share: a backend reply read as the backend
// client reads it. A reply that reads must write itself back as one that
// reads the same; a refused one always says why.

#include <cstdlib>
#include <string>
#include <string_view>

#include "game/backend/Server/ReplyRecords.h"
#include "platform/json/Json.h"

namespace fuzzsupport {

template <typename Reply>
void CheckReplyRoundTrip(std::string_view text) {
  std::string error;
  auto reply = game::ReadReplyRecord<Reply>(std::string(text), &error);
  if (!reply) {
    if (error.empty()) std::abort();
    return;
  }
  const std::string written = platform::json::OrderedJson(*reply).dump();
  auto again = game::ReadReplyRecord<Reply>(written, &error);
  if (!again || platform::json::OrderedJson(*again).dump() != written) std::abort();
}

}  // namespace fuzzsupport

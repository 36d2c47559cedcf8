// Fuzz target: the backend's replies.
// Input: the reply kind on the first line ("ServerTime" or "PullGameData"),
// the reply text after it, read as the backend client reads that reply. A
// reply that reads must write itself back as one that reads the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/backend/Server/LoginRecords.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerTime.h"
#include "platform/json/Json.h"

namespace {

template <typename Reply>
void Check(std::string_view text) {
  std::string error;
  auto reply = game::ReadReplyRecord<Reply>(text, &error);
  if (!reply) {
    if (error.empty()) std::abort();  // a refused reply always says why
    return;
  }
  const std::string written = platform::json::OrderedJson(*reply).dump();
  auto again = game::ReadReplyRecord<Reply>(written, &error);
  if (!again || platform::json::OrderedJson(*again).dump() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  const auto split = fuzzsupport::SplitFirstLine(fuzzsupport::AsText(data, size));
  if (split.first == "ServerTime") Check<game::ServerTimeDataResponse>(split.second);
  if (split.first == "PullGameData") Check<game::PullGameDataResponse>(split.second);
  return 0;
}

// Fuzz target: the backend's replies.
// Input: the reply kind on the first line ("ServerTime" or "PullGameData"),
// the reply text after it, read as the backend client reads that reply. A
// reply that reads must write itself back as one that reads the same.

#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ReplyRoundTrip.h"
#include "game/backend/Server/LoginRecords.h"
#include "game/backend/Server/ServerTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  const auto split = fuzzsupport::SplitFirstLine(fuzzsupport::AsText(data, size));
  if (split.first == "ServerTime")
    fuzzsupport::CheckReplyRoundTrip<game::ServerTimeDataResponse>(split.second);
  if (split.first == "PullGameData")
    fuzzsupport::CheckReplyRoundTrip<game::PullGameDataResponse>(split.second);
  return 0;
}

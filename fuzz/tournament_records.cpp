// Fuzz target: the tournaments' records.
// Input: the record's kind on the first line, its JSON text after it:
// "Premium" (the premium contest's saved state), "Contest" (a contest reply),
// "Leaderboard" (a leaderboard reply), "Rank" (a premium rank reply),
// "Rewards" (a prize table reply) or "Tokens" (a score submission's reply).
// A record that reads must write itself back as one that reads the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "fuzz/ReplyRoundTrip.h"
#include "game/tournaments/Records/TournamentRecords.h"
#include "game/tournaments/TournamentPremium/TournamentPremiumModel.h"
#include "platform/json/Json.h"

namespace {

// The saved state as the premium model reads and writes it.
void CheckPremiumState(std::string_view text) {
  std::string error;
  auto state = platform::json::Parse<game::TournamentPremiumState>(text, &error);
  if (!state) {
    if (error.empty()) std::abort();
    return;
  }
  const std::string written = platform::json::ToText(*state);
  auto again = platform::json::Parse<game::TournamentPremiumState>(written, &error);
  if (!again || platform::json::ToText(*again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzzsupport::Quiet();
  const auto split = fuzzsupport::SplitFirstLine(fuzzsupport::AsText(data, size));
  const std::string_view kind = split.first;
  if (kind == "Premium") CheckPremiumState(split.second);
  if (kind == "Contest") fuzzsupport::CheckReplyRoundTrip<game::TournamentResponse>(split.second);
  if (kind == "Leaderboard")
    fuzzsupport::CheckReplyRoundTrip<game::TournamentLeaderBoardResponse>(split.second);
  if (kind == "Rank")
    fuzzsupport::CheckReplyRoundTrip<game::TournamentPremiumUserRank>(split.second);
  if (kind == "Rewards") fuzzsupport::CheckReplyRoundTrip<game::TournamentRewards>(split.second);
  if (kind == "Tokens") fuzzsupport::CheckReplyRoundTrip<game::SendTokenResponse>(split.second);
  return 0;
}

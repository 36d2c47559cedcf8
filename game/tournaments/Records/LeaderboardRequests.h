#pragma once
// The leaderboard requests both backend-ranked tournaments make: the
// standings of a running tournament and a friend invitation from a row.
// Each completes exactly once, also when the request layer ends without an
// answer (no login saved), which counts as a failure.

#include <functional>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/tournaments/Records/TournamentRecords.h"

namespace game {

class ServerRequestHandler;

// GET `url` (token required); `onCompleted` gets the standings or none.
// `failedLog` and `parseLog` begin the log lines of a failure and of a reply
// that does not parse.
engine::Routine FetchLeaderboard(
    ServerRequestHandler& requests, std::string url, const char* failedLog, const char* parseLog,
    std::function<void(std::optional<TournamentLeaderBoardData>)> onCompleted);

// POST {} to `url` (token required); `onRefused` gets the backend's message
// of a failure; `onCompleted` whether the invitation was taken.
engine::Routine PostInvite(ServerRequestHandler& requests, std::string url,
                           std::function<void(const std::string&)> onRefused,
                           std::function<void(bool)> onCompleted);

}  // namespace game

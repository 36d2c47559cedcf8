#pragma once
// The leaderboard requests both backend-ranked tournaments make: the
// standings of a running tournament and a friend invitation from a row.
// Each completes exactly once, also when the request layer ends without an
// answer (no login saved), which counts as a failure.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/tournaments/Records/TournamentRecords.h"

namespace game {

class ServerRequestHandler;
class WaitingPanelController;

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

// The completion of a row's invitation: closes `waiting`, logs the outcome
// and, when the invitation was taken and the owner (`alive`) still lives,
// tells `onSent` the invited player's id.
std::function<void(bool)> InviteOutcome(WaitingPanelController* waiting, std::weak_ptr<bool> alive,
                                        std::string userId, std::string name,
                                        std::function<void(const std::string&)> onSent);

}  // namespace game

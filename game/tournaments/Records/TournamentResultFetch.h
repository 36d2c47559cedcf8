#pragma once
// The one fetch of a finished tournament's standing, for the daily and the
// premium tournaments alike: the request, the strict reading of the reply,
// and the three outcomes (fetched, not found, failed).

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

namespace game {

class ApiEndpoints;
class ServerRequestHandler;
struct TournamentLeaderBoardResponse;

// The backend's message for a tournament it does not know.
inline constexpr const char* kTournamentNotFound = "تورنمنت یافت نشد.";

// What one tournament writes in the log about its fetch.
struct TournamentResultLog {
  engine::LogLevel failureLevel = engine::LogLevel::Warning;
  const char* succeeded = "";  // followed by the reply
  const char* failed = "";     // followed by the error
  const char* notFound = "";   // followed by the tournament's id
};

// Fetches the standing of tournament `id` of `kind` (the backend's name for
// the daily or the premium list). A readable reply goes to `onFetched`; the
// backend's "not found" to `onNotFound`; anything else (or an unreadable
// reply) sets `*failed`, which must outlive the returned request.
engine::Routine FetchTournamentResult(
    ServerRequestHandler& requests, const ApiEndpoints& endpoints, const char* kind,
    const std::string& id, const TournamentResultLog& log,
    std::function<void(const TournamentLeaderBoardResponse&)> onFetched,
    std::function<void()> onNotFound, bool* failed);

}  // namespace game

/*
 * Starts the request for a finished tournament's standing and sorts its end into callbacks, a
 * failure flag and log lines.
 */
#include "game/tournaments/Records/TournamentResultFetch.h"

#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/tournaments/Records/TournamentRecords.h"

namespace game {

engine::Routine FetchTournamentResult(
    ServerRequestHandler& requests, const ApiEndpoints& endpoints, const char* kind,
    const std::string& id, const TournamentResultLog& log,
    std::function<void(const TournamentLeaderBoardResponse&)> onFetched,
    std::function<void()> onNotFound, bool* failed) {
  // A plain function that hands back the request's own routine: the handlers outlive this call, so
  // they copy `log` and `id`. The copied log holds bare pointers, whose texts must live as long.
  return requests.GetRequest(
      ApiEndpoints::Format(endpoints.GetTournamentResult(), {kind, id}),
      [log, failed, onFetched = std::move(onFetched)](const ServerReply& reply) {
        engine::Log::Info(log.succeeded, ServerRequestHandler::ParsedReplyForLog(reply));
        std::string error;
        auto parsed = ReadReplyRecord<TournamentLeaderBoardResponse>(reply, &error);
        if (!parsed) {
          engine::Log::Write(log.failureLevel, log.failed + error);
          *failed = true;
          return;
        }
        if (onFetched) onFetched(*parsed);
      },
      [log, id, failed, onNotFound = std::move(onNotFound)](const std::string& error) {
        // Recognised by exact comparison with the message text. This case leaves `*failed`
        // untouched, yet the general failure line below is still written after the not-found one.
        if (error == kTournamentNotFound) {
          engine::Log::Write(log.failureLevel, log.notFound + id);
          if (onNotFound) onNotFound();
        } else {
          *failed = true;
        }
        engine::Log::Write(log.failureLevel, log.failed + error);
      },
      true);
}

}  // namespace game

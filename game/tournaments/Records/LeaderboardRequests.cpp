/*
 * Runs backend requests as coroutines and turns a reply, an error or a silent end into a call of
 * the completion callback. The request's handlers share an `answered` flag with the coroutine
 * awaiting it, which reports failure itself when neither handler ran. InviteOutcome builds a
 * callback of the shape PostInvite takes as `onCompleted`.
 */
#include "game/tournaments/Records/LeaderboardRequests.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "game/ui/Notice/WaitingPanelController.h"

namespace game {

engine::Routine FetchLeaderboard(
    ServerRequestHandler& requests, std::string url, const char* failedLog, const char* parseLog,
    std::function<void(std::optional<TournamentLeaderBoardData>)> onCompleted) {
  // Held by shared_ptr because the handlers are stored as copies: both of them and this coroutine
  // must see the same flag.
  auto answered = std::make_shared<bool>(false);
  engine::Routine request = requests.GetRequest(
      url,
      [onCompleted, answered, parseLog](const ServerReply& reply) {
        *answered = true;
        engine::Log::Info("Get leader board data successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        std::string error;
        auto parsed = ReadReplyRecord<TournamentLeaderBoardResponse>(reply, &error);
        // The flag is already set here, so an unreadable reply has to report its own failure; the
        // check after the await will skip it.
        if (!parsed) {
          engine::Log::Warning(parseLog, error);
          onCompleted(std::nullopt);
          return;
        }
        onCompleted(std::move(parsed->data));
      },
      [onCompleted, answered, failedLog](const std::string& error) {
        *answered = true;
        engine::Log::Warning(failedLog, error);
        onCompleted(std::nullopt);
      },
      true);
  co_await request;
  if (!*answered) onCompleted(std::nullopt);
}

engine::Routine PostInvite(ServerRequestHandler& requests, std::string url,
                           std::function<void(const std::string&)> onRefused,
                           std::function<void(bool)> onCompleted) {
  auto answered = std::make_shared<bool>(false);
  engine::Routine request = requests.PostRequest(
      url, "{}",
      [onCompleted, answered](const ServerReply& reply) {
        *answered = true;
        engine::Log::Info("Invite request succeeded: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        onCompleted(true);
      },
      [onCompleted, onRefused, answered](const std::string& error) {
        *answered = true;
        engine::Log::Warning("Invite request failed: ", error);
        // `onRefused` may be empty; when present it gets the message before `onCompleted` hears of
        // the failure.
        if (onRefused) onRefused(error);
        onCompleted(false);
      },
      true);
  co_await request;
  // A request that ended without calling a handler has no message, so `onRefused` stays silent
  // here.
  if (!*answered) onCompleted(false);
}

std::function<void(bool)> InviteOutcome(WaitingPanelController* waiting, std::weak_ptr<bool> alive,
                                        std::string userId, std::string name,
                                        std::function<void(const std::string&)> onSent) {
  return [waiting, alive = std::move(alive), userId = std::move(userId), name = std::move(name),
          onSent = std::move(onSent)](bool ok) {
    // Comes before the owner check so that the panel closes even when the owner is gone. `waiting`
    // is a raw pointer: it must be null or outlive this callback.
    if (waiting) waiting->CloseWaitingPanel();
    // The owner counts as gone when the flag has expired or when it still exists but holds false.
    if (auto live = alive.lock(); !live || !*live) return;
    if (!ok) {
      engine::Log::Warning("Invite failed for ", name);
      return;
    }
    onSent(userId);
    engine::Log::Info("Invite sent to ", name);
  };
}

}  // namespace game

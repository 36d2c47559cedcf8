#include "game/tournaments/TournamentPremium/TournamentPremiumTimeManager.h"

#include <exception>

#include "engine/app/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/backend/Server/ApiEndpoints.h"
#include "game/backend/Server/ReplyRecords.h"
#include "game/backend/Server/ServerRequestHandler.h"
#include "platform/device/DeviceInfo.h"
#include "platform/json/Json.h"

namespace game {
namespace {

struct State {
  std::optional<TournamentData> tournamentData;
  double timeGotServerTime = 0;
  bool isInitialized = false;
  bool isFetching = false;
  std::vector<std::function<void(bool)>> pendingCallbacks;
  ServerRequestHandler* requests = nullptr;
  const ApiEndpoints* endpoints = nullptr;
  const platform::DeviceInfo* device = nullptr;
  const engine::Clock* clock = nullptr;
};

State& S() {
  static State state;
  return state;
}

// The device's clock: the process's, or the system's before one is given.
const engine::Clock& DeviceClock() {
  static const engine::Clock system = engine::Clock::Real();
  return S().clock ? *S().clock : system;
}

using Callbacks = std::vector<std::function<void(bool)>>;

// Calls every caller once with `result` (each guards its own lifetime; one
// that throws does not keep the others waiting).
void Serve(const Callbacks& callbacks, bool result) {
  for (const auto& callback : callbacks) {
    try {
      if (callback) callback(result);
    } catch (const std::exception& e) {
      engine::Log::Error("Premium contest data callback failed: ", e.what());
    }
  }
}

// Ends the fetch when the routine ends, also when it is stopped with its
// component: the guard is cleared and the waiting callers are told it
// failed. They are told on the next frame: a stop comes while a scene goes,
// and a caller of that scene must find itself gone, not half destroyed.
struct FetchGuard {
  bool finished = false;
  ~FetchGuard() {
    if (finished) return;
    S().isFetching = false;
    Callbacks callbacks;
    callbacks.swap(S().pendingCallbacks);
    if (callbacks.empty()) return;
    if (engine::Engine* running = engine::Engine::Current())
      running->mainThread().Post([callbacks = std::move(callbacks)] { Serve(callbacks, false); });
  }
};

// Whether the reply's "data" is a contest at all: null, missing or not an
// object is none (not a contest with an empty id ending now).
bool NamesAContest(const ServerReply& reply) {
  const platform::json::Json& json = reply.Document();
  const platform::json::Json* data =
      json.is_object() ? platform::json::FindMember(json, "data") : nullptr;
  return data != nullptr && data->is_object();
}

}  // namespace

void TournamentPremiumTimeManager::Use(ServerRequestHandler* requests,
                                       const ApiEndpoints* endpoints,
                                       const platform::DeviceInfo* device,
                                       const engine::Clock* clock) {
  State& s = S();
  s.requests = requests;
  s.endpoints = endpoints;
  s.device = device;
  s.clock = clock;
}

void TournamentPremiumTimeManager::Reset() {
  S() = State{};
}

bool TournamentPremiumTimeManager::IsInitialized() {
  return S().isInitialized && S().tournamentData.has_value();
}

bool TournamentPremiumTimeManager::IsFetching() {
  return S().isFetching;
}

void TournamentPremiumTimeManager::Store(const TournamentData& data) {
  State& s = S();
  s.tournamentData = data;
  s.timeGotServerTime = DeviceClock().realtimeSinceStartup();
  s.isInitialized = true;
}

void TournamentPremiumTimeManager::StoreForTest(const TournamentData& data) {
  Store(data);
}

void TournamentPremiumTimeManager::FinishFetch() {
  State& s = S();
  s.isFetching = false;
  Callbacks callbacks;
  callbacks.swap(s.pendingCallbacks);
  Serve(callbacks, s.tournamentData.has_value());
}

engine::Routine TournamentPremiumTimeManager::GetOnlineTournamentPremiumData(
    std::function<void(bool)> onComplete) {
  State& s = S();
  if (s.isFetching) {
    if (onComplete) s.pendingCallbacks.push_back(std::move(onComplete));
    co_return;
  }
  const bool online = s.requests != nullptr && s.endpoints != nullptr && s.endpoints->HasServer() &&
                      s.device != nullptr && s.device->NetworkReachable();
  if (!online) {
    if (onComplete) onComplete(false);
    co_return;
  }
  s.isFetching = true;
  if (onComplete) s.pendingCallbacks.push_back(std::move(onComplete));
  s.tournamentData.reset();
  s.isInitialized = false;
  FetchGuard guard;
  engine::Routine request = s.requests->GetRequest(
      ApiEndpoints::Format(s.endpoints->LeaderboardActiveTournament(), {kPremium}),
      [](const ServerReply& reply) {
        engine::Log::Info("Get active leader board premium data successful: ",
                          ServerRequestHandler::ParsedReplyForLog(reply));
        if (!NamesAContest(reply)) {
          engine::Log::Warning("Get active leader board premium data: the reply names no contest");
          return;
        }
        std::string error;
        auto parsed = ReadReplyRecord<TournamentResponse>(reply, &error);
        if (!parsed) {
          engine::Log::Error("Active Leaderboard premium json parse failed: ", error);
          return;
        }
        Store(parsed->data);
      },
      [](const std::string& error) {
        // Not logged in is no failure of the backend's.
        if (error == ServerRequestHandler::kTokenMissing)
          engine::Log::Warning("Get Active leaderboard premium failed: ", error);
        else
          engine::Log::Error("Get Active leaderboard premium failed: ", error);
      },
      true);
  co_await request;
  guard.finished = true;
  FinishFetch();
}

engine::DateTime TournamentPremiumTimeManager::GetCurrentServerTime() {
  const State& s = S();
  if (s.isInitialized && s.tournamentData) {
    const double elapsed = DeviceClock().realtimeSinceStartup() - s.timeGotServerTime;
    return s.tournamentData->serverTime + engine::TimeSpan::FromSeconds(elapsed);
  }
  engine::Log::Warning(
      "Time manager is not initialized yet. Returning local UTC time as fallback.");
  return DeviceClock().UtcNow();
}

engine::DateTime TournamentPremiumTimeManager::GetLocalFinishTime() {
  const State& s = S();
  const engine::DateTime now = DeviceClock().Now();
  if (!s.tournamentData) return now;
  return now + (s.tournamentData->tournament.endAt - GetCurrentServerTime());
}

std::string TournamentPremiumTimeManager::GetTournamentId() {
  const State& s = S();
  if (!s.tournamentData) {
    engine::Log::Error("Use TournamentPremiumController methods instead!");
    return "";
  }
  return s.tournamentData->tournament._id;
}

}  // namespace game

#pragma once
// The running premium contest as the backend announces it: one fetch of
// "/v0/tournaments/premium" kept for the whole process (across scene loads),
// shared by every caller that asks while it is in progress. From the reply it
// derives the contest id, an estimate of the server clock (the reply's server
// time plus the real seconds elapsed since, on the monotonic clock, so a
// change of the device clock changes nothing) and the contest's end on the
// device's local clock.
//
// Process-wide and static, as the splash step and the contest controller of
// every scene share it; Reset() returns it to process start (a new process,
// and tests). Nothing is saved.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/tournaments/Records/TournamentRecords.h"

namespace engine {
class Clock;
}
namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class ServerRequestHandler;

class TournamentPremiumTimeManager {
 public:
  static constexpr const char* kPremium = "premium";

  // The process's backend client and clock. Without them a fetch reports false.
  static void Use(ServerRequestHandler* requests, const ApiEndpoints* endpoints,
                  const platform::DeviceInfo* device, const engine::Clock* clock);
  // Process start: no data, no fetch, no waiting callers, no services.
  static void Reset();

  // Fetches the contest, or (while a fetch runs) waits for that one. The
  // callback (may be empty) is called once with whether contest data arrived.
  static engine::Routine GetOnlineTournamentPremiumData(std::function<void(bool)> onComplete);

  // The estimated server clock (UTC); the device's UTC time without data.
  static engine::DateTime GetCurrentServerTime();
  // The contest's end on the device's local clock; the local now without data.
  static engine::DateTime GetLocalFinishTime();
  // The contest id; "" without data.
  static std::string GetTournamentId();

  static bool IsInitialized();
  static bool IsFetching();

  // For tests: stores a reply as a successful fetch would.
  static void StoreForTest(const TournamentData& data);

 private:
  static void Store(const TournamentData& data);
  static void FinishFetch();
};

}  // namespace game

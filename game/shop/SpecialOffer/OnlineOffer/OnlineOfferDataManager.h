#pragma once
// The online offers' download: once a calendar day (by the server clock) the
// splash asks the backend for the packs of every player segment and keeps the
// reply here for the gameplay scene, which takes it over once. Process-wide;
// Reset() clears it for tests.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/backend/Server/ServerReply.h"
#include "game/core/Data/OnlineOfferJsonData.h"

namespace engine {
class Clock;
}
namespace platform {
class DeviceInfo;
}

namespace game {

class ApiEndpoints;
class DataManager;
class ServerRequestHandler;
class ServerTime;

// GET "/v0/special-offers": the envelope's "data".
struct OnlineOffersResponse {
  std::optional<OnlineOfferJsonData> data;
};
PLATFORM_JSON_RECORD(OnlineOffersResponse, data)

class OnlineOfferDataManager {
 public:
  // The services the download uses; any may be none (then it fails).
  static void Use(ServerRequestHandler* requests, const ApiEndpoints* endpoints,
                  const platform::DeviceInfo* device, const ServerTime* serverTime,
                  DataManager* data);
  static void Reset();

  // Downloads when the daily rule asks for it; `onComplete(true)` when no
  // download was needed or it succeeded.
  static engine::Routine GetOnlineOffersIE(std::function<void(bool)> onComplete);
  // A download that ended while the gameplay scene is up is taken over at once.
  static void SaveDataIfInGameplay();

  static bool GotServerData();
  // The server clock the offers' windows end by; none before Use.
  static const ServerTime* ServerClock();
  // The reply not yet taken over, handed out once; nothing when there is none.
  static std::optional<std::vector<OnlineOfferItemData>> TakeReply();

  // Whether a download is due: the stored ticks are missing or unreadable,
  // or they fall on another calendar date than `now` and are not later
  // than it (a clock turned back does not download).
  static bool NeedsDownload(const std::string& storedTicks, const engine::DateTime& now);
  // The reply's packs, or nothing when the body is no such reply (logged).
  static std::optional<std::vector<OnlineOfferItemData>> ParseReply(const ServerReply& body);
};

}  // namespace game

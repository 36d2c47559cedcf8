#pragma once
// Turns an event into its wire record and hands it to the transport.

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "sdk/Vevivediv/EVevivedivEventTypes.h"
#include "sdk/Vevivediv/Task.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class INetworkEventsService {
 public:
  virtual ~INetworkEventsService() = default;
  // `dateTime` is accepted for the interface's sake; the record is stamped
  // with the time at which it is built.
  virtual Task<> SendEvent(std::string userId, std::string sessionId,
                           EVevivedivEventTypes eventType, std::string name, VevivedivMap bodyDict,
                           VevivedivMap extrasDict, std::optional<engine::DateTime> dateTime) = 0;
};

}  // namespace game

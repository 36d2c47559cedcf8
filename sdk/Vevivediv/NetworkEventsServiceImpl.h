#pragma once
// The events service over the transport: builds the wire record (body and
// extras as compact JSON text in insertion order, a null map written as the
// text of EmptyObjectModel, the current UTC time) and sends it on "api/Any".

#include <functional>
#include <memory>

#include "sdk/Vevivediv/INetworkDataHandler.h"
#include "sdk/Vevivediv/INetworkEventsService.h"

namespace game {

class NetworkEventsServiceImpl : public INetworkEventsService {
 public:
  using UtcNow = std::function<engine::DateTime()>;
  static constexpr const char* kChannel = "api/Any";

  // Without `utcNow` the time comes from the engine's clock (the system's
  // when no engine runs).
  explicit NetworkEventsServiceImpl(std::shared_ptr<INetworkDataHandler> handler,
                                    UtcNow utcNow = nullptr);

  Task<> SendEvent(std::string userId, std::string sessionId, EVevivedivEventTypes eventType,
                   std::string name, VevivedivMap bodyDict, VevivedivMap extrasDict,
                   std::optional<engine::DateTime> dateTime) override;

  // The compact JSON text of a map, or of EmptyObjectModel for a null map.
  static std::string MapText(const VevivedivMap& map);

 private:
  std::shared_ptr<INetworkDataHandler> handler_;
  UtcNow utcNow_;
};

}  // namespace game

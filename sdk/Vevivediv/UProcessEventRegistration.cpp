#include "sdk/Vevivediv/UProcessEventRegistration.h"

#include <stdexcept>
#include <utility>

namespace game {

UProcessEventRegistration::UProcessEventRegistration(
    std::shared_ptr<INetworkEventsService> eventsService,
    std::shared_ptr<IVevivedivInfoProvider> infoProvider)
    : eventsService_(std::move(eventsService)), infoProvider_(std::move(infoProvider)) {}

Task<> UProcessEventRegistration::Call(EVevivedivEventTypes type, std::string name,
                                       VevivedivMap bodyDict, VevivedivMap extrasDict) {
  if (extrasDict.is_null()) extrasDict = VevivedivMap::object();
  if (!extrasDict.is_object()) throw std::invalid_argument("the extras of an event must be a map");
  // Written over a number the map may already carry, so no event is lost to
  // a map that is used twice.
  extrasDict[kEventNumberKey] = m_EventNumberInClient++;

  // Kept alive while the awaits below run, whatever happens to the locator.
  std::shared_ptr<IVevivedivInfoProvider> info = infoProvider_;
  std::shared_ptr<INetworkEventsService> events = eventsService_;
  std::string userId = co_await info->GetUserId();
  std::string sessionId = co_await info->GetSessionId();
  co_await events->SendEvent(std::move(userId), std::move(sessionId), type, std::move(name),
                             std::move(bodyDict), std::move(extrasDict), std::nullopt);
}

}  // namespace game

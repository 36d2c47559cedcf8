/*
 * Builds the event path from the bottom up: each Set registers what a later Get fetches, so the
 * order matters.
 */
#include "sdk/Vevivediv/DI.h"
#include "sdk/Vevivediv/NetworkDataHandlerSRWebSocketImpl.h"
#include "sdk/Vevivediv/NetworkEventsServiceImpl.h"
#include "sdk/Vevivediv/UProcessEventRegistration.h"

namespace game {

void DI::InjectAll() {
  std::shared_ptr<NetworkSetupSettings> settings = Get<NetworkSetupSettings>();
  // An entry may exist and hold null, which Get returns without throwing.
  if (!settings) throw std::logic_error("DI: no network settings to build the hub transport from");
  Set<INetworkDataHandler>(std::make_shared<NetworkDataHandlerSRWebSocketImpl>(settings));
  // A repeated InjectAll never gets here: the Set above throws first.
  Set<INetworkEventsService>(
      std::make_shared<NetworkEventsServiceImpl>(Get<INetworkDataHandler>()));
  Set<UProcessEventRegistration>(std::make_shared<UProcessEventRegistration>(
      Get<INetworkEventsService>(), Get<IVevivedivInfoProvider>()));
}

}  // namespace game

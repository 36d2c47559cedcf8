#pragma once
// Numbers each event of the process (0, 1, 2, ... from the start of each run)
// under "TVRNX_EventNumberInClient" in its extras, adds the user id and the
// session id, and passes it to the events service. The number is taken before
// anything is awaited, so numbers follow the order in which registrations
// begin even when the provider answers late.

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/Vevivediv/EVevivedivEventTypes.h"
#include "sdk/Vevivediv/INetworkEventsService.h"
#include "sdk/Vevivediv/IVevivedivInfoProvider.h"
#include "sdk/Vevivediv/Task.h"
#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class UProcessEventRegistration {
 public:
  static constexpr const char* kEventNumberKey = "TVRNX_EventNumberInClient";

  UProcessEventRegistration(std::shared_ptr<INetworkEventsService> eventsService,
                            std::shared_ptr<IVevivedivInfoProvider> infoProvider);

  // `extrasDict` is the caller's copy: a map handed in again for the next
  // event gets its own number, and a null map becomes a new one holding only
  // the number.
  Task<> Call(EVevivedivEventTypes type, std::string name, VevivedivMap bodyDict,
              VevivedivMap extrasDict);

  uint32_t EventNumberInClient() const { return m_EventNumberInClient; }

 private:
  std::shared_ptr<INetworkEventsService> eventsService_;
  std::shared_ptr<IVevivedivInfoProvider> infoProvider_;
  uint32_t m_EventNumberInClient = 0;
};

}  // namespace game

#pragma once
// The transport that carries the SDK's records to the analytics server (the
// hub connection). Operations in slot order.

#include <string>

#include "game/analytics/Vevivediv/AnyEventDto.h"
#include "game/analytics/Vevivediv/Task.h"

namespace game {

class INetworkDataHandler {
 public:
  virtual ~INetworkDataHandler() = default;
  // Opens the connection; true when it is then connected.
  virtual Task<bool> Connect() = 0;
  // Sends one record; fails when the connection is not active. The channel
  // names the record's route and may be ignored by the transport.
  virtual Task<> Send(std::string channel, AnyEventDto dto) = 0;
};

}  // namespace game

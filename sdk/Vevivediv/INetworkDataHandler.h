#pragma once
// The transport that carries the SDK's records to the analytics server (the
// hub connection). Operations in slot order.

#include <functional>
#include <string>

#include "sdk/Vevivediv/AnyEventDto.h"
#include "sdk/Vevivediv/Task.h"

namespace game {

class INetworkDataHandler {
 public:
  virtual ~INetworkDataHandler() = default;
  // Opens the connection; true when it is then connected.
  virtual Task<bool> Connect() = 0;
  // Sends one record; fails when the connection is not active. The channel
  // names the record's route and may be ignored by the transport.
  virtual Task<> Send(std::string channel, AnyEventDto dto) = 0;
  // Told whenever the connection is lost (false) or up again (true) after
  // Connect; none by default.
  virtual void SetConnectionListener(std::function<void(bool connected)> /*listener*/) {}
  // Blocks up to `seconds` until what was sent has left the device; true when
  // nothing is left (at the end of the process only).
  virtual bool Flush(double /*seconds*/) { return true; }
};

}  // namespace game

#pragma once
// What the SDK asks of the device for the session start event. Operations in
// slot order, all answered at once.

#include <cstdint>
#include <string>

#include "sdk/Vevivediv/VevivedivMap.h"

namespace game {

class IVevivedivDeviceInfoProvider {
 public:
  virtual ~IVevivedivDeviceInfoProvider() = default;
  virtual std::string GetDeviceModel() = 0;
  // Width, height and refresh rate as text.
  virtual std::string GetDeviceResolution() = 0;
  // System memory in megabytes.
  virtual int32_t GetDeviceRam() = 0;
  virtual std::string GetDeviceOS() = 0;
  // A string-keyed map of further facts, built fresh on every call.
  virtual VevivedivMap GetAdditionalDeviceInfo() = 0;
};

}  // namespace game

#pragma once
// The game's answers to the SDK about the device, read from the platform's
// device information (and the screen as the game shows it).

#include <functional>
#include <string>

#include "sdk/Vevivediv/IVevivedivDeviceInfoProvider.h"

namespace platform {
class DeviceInfo;
}

namespace game {

class VevivedivDeviceInfoProviderImpl : public IVevivedivDeviceInfoProvider {
 public:
  // `device` must outlive the provider; `resolution` gives the screen's
  // "width x height @ rate Hz" (none: "Unknown").
  VevivedivDeviceInfoProviderImpl(platform::DeviceInfo& device,
                                  std::function<std::string()> resolution);

  std::string GetDeviceModel() override;
  std::string GetDeviceResolution() override;
  int32_t GetDeviceRam() override;
  std::string GetDeviceOS() override;
  // "BatteryLevel", "BatteryStatus", "DeviceUniqueIdentifier",
  // "graphicsDeviceName", "graphicsDeviceType", "graphicsDeviceVendor",
  // "graphicsDeviceVersion", "graphicsDeviceSize", "processorCount",
  // "processorFrequency", "processorType", "supportsVibration", in this order.
  VevivedivMap GetAdditionalDeviceInfo() override;

 private:
  platform::DeviceInfo& device_;
  std::function<std::string()> resolution_;
};

}  // namespace game

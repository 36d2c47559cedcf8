/*
 * Answers the SDK's questions about the device by asking the platform's device object at the
 * moment of the call, so nothing is cached here. The screen resolution comes from a callback
 * instead, and the additional info is gathered into one map where read values stand beside fixed
 * texts for graphics and vibration.
 */
#include "game/analytics/Integration/VevivedivDeviceInfoProviderImpl.h"

#include <utility>

#include "game/analytics/Integration/AnalyticsDeviceId.h"
#include "platform/device/DeviceInfo.h"

namespace game {

VevivedivDeviceInfoProviderImpl::VevivedivDeviceInfoProviderImpl(
    platform::DeviceInfo& device, std::function<std::string()> resolution)
    : device_(device), resolution_(std::move(resolution)) {}

std::string VevivedivDeviceInfoProviderImpl::GetDeviceModel() {
  return device_.DeviceModel();
}

std::string VevivedivDeviceInfoProviderImpl::GetDeviceResolution() {
  // Calling an empty std::function throws, so it is tested first and a missing callback gives
  // "Unknown".
  return resolution_ ? resolution_() : "Unknown";
}

int32_t VevivedivDeviceInfoProviderImpl::GetDeviceRam() {
  return device_.SystemMemoryMB();
}

std::string VevivedivDeviceInfoProviderImpl::GetDeviceOS() {
  return device_.OperatingSystem();
}

VevivedivMap VevivedivDeviceInfoProviderImpl::GetAdditionalDeviceInfo() {
  VevivedivMap info = VevivedivMap::object();
  info["BatteryLevel"] = device_.BatteryLevel();
  info["BatteryStatus"] = device_.BatteryStatus();
  // The raw identifier goes through AnalyticsDeviceId, as it does in the manager's backend post,
  // so both report the device in the same form.
  info["DeviceUniqueIdentifier"] = AnalyticsDeviceId(device_.DeviceUniqueIdentifier());
  // The game draws with its own software renderer.
  info["graphicsDeviceName"] = "Software renderer";
  info["graphicsDeviceType"] = "Null";
  info["graphicsDeviceVendor"] = "Unknown";
  info["graphicsDeviceVersion"] = "Unknown";
  info["graphicsDeviceSize"] = device_.GraphicsMemoryMB();
  info["processorCount"] = device_.ProcessorCount();
  info["processorFrequency"] = device_.ProcessorFrequencyMHz();
  info["processorType"] = device_.ProcessorType();
  info["supportsVibration"] = false;
  return info;
}

}  // namespace game

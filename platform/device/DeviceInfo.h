#pragma once
// What the game asks of the device: memory, processors, battery, a unique id
// made once and kept in the data folder, the OS name, network reachability and
// the app's version string. Where the desktop OS does not say (graphics memory),
// the value comes from a setting. Readings come from the files under a system
// root ("/" normally), so a test can point it at a prepared folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct DeviceSettings {
  int graphicsMemoryMB = 2048;
  std::string appVersion = "1.0.0";
  // Fixed reachability (tests, offline play); unset: ask the network interfaces.
  std::optional<bool> networkReachable;
  std::filesystem::path systemRoot = "/";
};

class DeviceInfo {
 public:
  explicit DeviceInfo(std::filesystem::path dataDir, DeviceSettings settings = {});

  int SystemMemoryMB() const;
  int GraphicsMemoryMB() const { return settings_.graphicsMemoryMB; }
  int ProcessorCount() const;
  // 0..1, or -1 when the device has no battery (as desktops usually do).
  float BatteryLevel() const;
  // "Charging", "Discharging", "NotCharging", "Full" or "Unknown" (no battery).
  std::string BatteryStatus() const;
  // The machine's product name, "Unknown" when the system does not say.
  std::string DeviceModel() const;
  // The processor's description and its frequency in MHz (0 when unknown).
  std::string ProcessorType() const;
  int ProcessorFrequencyMHz() const;
  // Made on first use and kept in the data folder ("DeviceId"), so it stays the
  // same from run to run.
  const std::string& DeviceUniqueIdentifier();
  // For example "Linux 6.1.0-18-amd64 x86_64".
  std::string OperatingSystem() const;
  bool NetworkReachable() const;
  void SetNetworkReachable(std::optional<bool> reachable) {
    settings_.networkReachable = reachable;
  }
  const std::string& AppVersion() const { return settings_.appVersion; }

  // "MemTotal:  16314464 kB" -> 15932.
  static std::optional<int> ParseMemInfoTotalMB(std::string_view meminfo);

 private:
  std::filesystem::path dataDir_;
  DeviceSettings settings_;
  std::string deviceId_;
};

}  // namespace platform

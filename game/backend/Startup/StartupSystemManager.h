#pragma once
// The device settings of the start: the frame rate by the device's memory,
// the screen (never sleeping, portrait both ways), the graphics quality tier
// by memory, graphics memory and processors, and the notification permission
// (which the desktop does not ask for).

#include <string>

#include "engine/scene/Component.h"

namespace engine::device {
class ScreenSettings;
}
namespace platform {
class DeviceInfo;
}

namespace game {

class StartupSystemManager : public engine::Component {
 public:
  platform::DeviceInfo* device = nullptr;
  // The engine's screen settings (absent in tests without a host).
  engine::device::ScreenSettings* screen = nullptr;

  // 15 at most 1500 MB, 30 to 4000 MB, 60 to 6000 MB, 90 above.
  static int FrameRateForMemory(int systemMemoryMB);
  // "HighMobile", "MediumMobile" or "LowMobile".
  static std::string TierName(int systemMemoryMB, int graphicsMemoryMB, int processorCount);

  void SetFPS();
  void SetGameSettings();
  void AndroidNotificationPermission();
  // The tier's index among the quality levels (sends "URPSetting"); -1 when
  // the engine lacks it.
  int DetermineDeviceTier();
  // Applies DetermineDeviceTier; a tier the engine lacks falls back to the
  // lowest level instead of reaching the renderer as -1.
  void ApplyQualityLevel();
};

}  // namespace game

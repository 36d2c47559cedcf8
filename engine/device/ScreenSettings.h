#pragma once
// Screen and quality settings of the device: the target frame rate (applied
// to the engine), the named quality levels, the sleep timeout and the
// orientation. On the desktop the orientation and the quality level are only
// recorded; "never sleep" keeps the screen saver off while a window is open.
//
//   device::ScreenSettings screen(engine);
//   screen.SetTargetFrameRate(60);
//   screen.SetSleepTimeout(device::ScreenSettings::kNeverSleep);
//   screen.SetQualityLevel(screen.QualityIndex("MediumMobile"));
//   screen.autorotateToLandscapeLeft = false;
//   screen.SetOrientation(device::ScreenOrientation::AutoRotation);

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Engine;
}

namespace engine::device {

enum class ScreenOrientation {
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  AutoRotation
};

class ScreenSettings {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  explicit ScreenSettings(Engine& engine);
  ~ScreenSettings();
  ScreenSettings(const ScreenSettings&) = delete;
  ScreenSettings& operator=(const ScreenSettings&) = delete;

  void SetTargetFrameRate(int framesPerSecond);
  int targetFrameRate() const;

  // "LowMobile", "MediumMobile", "HighMobile", in that order.
  const std::vector<std::string>& QualityNames() const { return qualityNames_; }
  // -1 when the name is not a quality level.
  int QualityIndex(const std::string& name) const;
  int GetQualityLevel() const { return quality_; }
  // An index outside the list is logged and ignored.
  void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  Event<int> qualityChanged;

  // Seconds, or kNeverSleep / kSystemSetting.
  void SetSleepTimeout(int timeout);
  int sleepTimeout() const { return sleepTimeout_; }

  bool autorotateToPortrait = true;
  bool autorotateToPortraitUpsideDown = true;
  bool autorotateToLandscapeLeft = true;
  bool autorotateToLandscapeRight = true;
  void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }
  ScreenOrientation orientation() const { return orientation_; }

 private:
  Engine& engine_;
  std::vector<std::string> qualityNames_{"LowMobile", "MediumMobile", "HighMobile"};
  int quality_ = 2;
  int sleepTimeout_ = kSystemSetting;
  ScreenOrientation orientation_ = ScreenOrientation::Portrait;
};

}  // namespace engine::device

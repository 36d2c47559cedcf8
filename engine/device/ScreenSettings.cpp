/*
 * Holds the device's screen and quality settings, passing the frame rate straight to the engine
 * and switching SDL's screen saver with the sleep timeout.
 */
#include "engine/device/ScreenSettings.h"

#include <SDL.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace engine::device {

ScreenSettings::ScreenSettings(Engine& engine) : engine_(engine) {}

ScreenSettings::~ScreenSettings() = default;

void ScreenSettings::SetTargetFrameRate(int fps) {
  engine_.SetTargetFrameRate(fps);
}

int ScreenSettings::targetFrameRate() const {
  return engine_.targetFrameRate();
}

int ScreenSettings::QualityIndex(const std::string& name) const {
  for (std::size_t i = 0; i < qualityNames_.size(); ++i)
    if (qualityNames_[i] == name) return static_cast<int>(i);
  return -1;
}

void ScreenSettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  if (index < 0 || index >= static_cast<int>(qualityNames_.size())) {
    // Printing the current name needs no check of its own: quality_ changes only below, after the
    // range test.
    Log::Warning("screen: no quality level ", index, "; keeping ", qualityNames_[quality_]);
    return;
  }
  if (index == quality_) return;
  // Stored before the event, so a listener that asks for the level gets the new one.
  quality_ = index;
  qualityChanged.Invoke(index);
}

void ScreenSettings::SetSleepTimeout(int timeout) {
  sleepTimeout_ = timeout;
  // Only meaningful with a window: keep the screen saver off while it shows.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // A timeout in seconds and kSystemSetting both turn the screen saver back on.
  if (timeout == kNeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace engine::device
